// Loads an ISO 10303-21 file with Open CASCADE's STEP reader, independent of the SXF library, and prints
// what the reader found, one fact a line:
//
//     status done|error|fail|void|stop
//     entities N
//     fail <message> (<count>)
//     warning <message> (<count>)
//
// Syntax errors, references to instances the file does not hold and parameter counts that do not fit
// an entity are the reader's fails. The tests of the AP202 form run it on the files they write.
//
//     occt_step_check FILE
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message.hxx>
#include <Message_Gravity.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <XSControl_WorkSession.hxx>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

const char* StatusName(IFSelect_ReturnStatus status)
{
    switch (status) {
    case IFSelect_RetDone: return "done";
    case IFSelect_RetError: return "error";
    case IFSelect_RetFail: return "fail";
    case IFSelect_RetVoid: return "void";
    case IFSelect_RetStop: return "stop";
    }
    return "unknown";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: occt_step_check FILE\n");
        return 2;
    }
    // The reader's own trace goes nowhere: only the facts below are printed.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    STEPControl_Reader reader;
    const IFSelect_ReturnStatus status = reader.ReadFile(argv[1]);
    std::printf("status %s\n", StatusName(status));
    const Handle(Interface_InterfaceModel) model = reader.WS()->Model();
    std::printf("entities %d\n", model.IsNull() ? 0 : model->NbEntities());
    if (model.IsNull())
        return 0;
    std::map<std::string, int> fails, warnings;
    const Interface_CheckIterator checks = reader.WS()->ModelCheckList();
    for (checks.Start(); checks.More(); checks.Next()) {
        const Handle(Interface_Check)& check = checks.Value();
        for (int i = 1; i <= check->NbFails(); ++i)
            ++fails[check->CFail(i)];
        for (int i = 1; i <= check->NbWarnings(); ++i)
            ++warnings[check->CWarning(i)];
    }
    for (const auto& [message, count] : fails)
        std::printf("fail %s (%d)\n", message.c_str(), count);
    for (const auto& [message, count] : warnings)
        std::printf("warning %s (%d)\n", message.c_str(), count);
    // The reader's model is not torn down: the program ends here, its findings printed (in a sanitizer
    // build, what Open CASCADE holds until its end is not reported as leaked).
    std::fflush(stdout);
    std::_Exit(0);
}
