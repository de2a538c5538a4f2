// The version query over libcurl's easy interface.
#include "updatecheck/ServerQuery.h"

#include "updatecheck/FileReader.h"
#include "updatecheck/JsonFields.h"
#include "updatecheck/ReviskoConfig.h"
#include "updatecheck/VersionFiles.h"

#include "platform/base/TemporaryFiles.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

TransferTimeouts& CurrentTimeouts()
{
    static TransferTimeouts timeouts{Revisko::kConnectTimeoutMs, Revisko::kTotalTimeoutMs};
    return timeouts;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

// The user id as it goes into the query: its Shift-JIS bytes (what the server has always been sent),
// every byte but the unreserved characters percent-encoded.
std::string EncodeUserId(CURL* handle, const CStringW& userId)
{
    std::string bytes = userId.ToCp932();
    char* escaped = curl_easy_escape(handle, bytes.data(), (int)bytes.size());
    if (!escaped)
        return std::string();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// Makes the answer file in folder (a descriptor) under name, new and empty, and opens it for writing and
// reading back. Whatever stands under the name is removed first and never written through: an earlier
// answer, a symbolic link, or a hard link, whose other names lead to a file that is not the answer file's
// to empty. Null when no file can be made there (a folder stands there, or something is put there again
// before the file is made).
FILE* MakeAnswerFile(int folder, const std::string& name)
{
    unlinkat(folder, name.c_str(), 0);
    const int descriptor = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    FILE* file = fdopen(descriptor, "w+");
    if (!file)
        close(descriptor);
    return file;
}

// Runs the transfer into answer; true when the whole answer arrived and stands in the file.
bool Transfer(FILE* answer, const CStringW& url, const CStringW& user, const CStringW& password,
              const CStringW& userId)
{
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return false;

    const std::string query = url.ToCp932() + "&sky=" + EncodeUserId(handle.get(), userId);
    const std::string credentials = (user + u":" + password).ToCp932();
    const TransferTimeouts timeouts = CurrentTimeouts();
    curl_easy_setopt(handle.get(), CURLOPT_URL, query.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_USERPWD, credentials.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, answer);
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    // Time-outs by signal do not mix with a program's own threads.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(handle.get());
    return result == CURLE_OK && fflush(answer) == 0;
}

} // namespace

TransferTimeouts GetTransferTimeouts()
{
    return CurrentTimeouts();
}

void SetTransferTimeouts(const TransferTimeouts& timeouts)
{
    CurrentTimeouts() = timeouts;
}

bool QueryServer(UpdateInfo& server, const CStringW& url, const CStringW& user, const CStringW& password,
                 const CStringW& userId)
{
    const CStringW answerPath = GetExeDir() + u"/" + Revisko::kAnswerFileName;
    // The answer file is made once and read back through the same descriptor: whatever is put under its
    // name meanwhile is neither written nor read.
    std::string name;
    const int folder = OpenFolderOf(answerPath.ToUtf8(), name);
    std::unique_ptr<FILE, FileCloser> answer(folder < 0 ? nullptr : MakeAnswerFile(folder, name));
    if (folder >= 0)
        close(folder);
    // A failed transfer leaves nothing worth reading (at most part of an answer, or an earlier run's
    // file): it counts as an empty answer, and so does an answer file that cannot be made.
    if (!answer || !Transfer(answer.get(), url, user, password, userId))
        return true;

    if (fseeko(answer.get(), 0, SEEK_SET) != 0)
        return false;
    KLib::FileReader file;
    file.Open(answer.release());
    JsonReader reader(&file);
    reader.NextToken();
    ReadJsonFields(reader, {{u"msg", &server.msg}, {u"ver", &server.ver}, {u"url", &server.url},
                            {u"update_type", &server.updateType}});
    return true;
}
