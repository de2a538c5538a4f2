// The dialog answers of a zelva-host run: the dialog steps written before a step on the drawing are one
// set of answers for their template, acted in the order written when such a dialog opens (a later set
// for the template replaces it); a step for a palette that is open is acted on it at once. What they
// do is watched (RunWatch.h): a box refusing a value the script leaves as it is, an action the dialog
// does not take, answers nothing used.
#pragma once

#include "host/program/RunScript.h"

#include <map>
#include <memory>
#include <vector>

class CDialogDriverScope;
class CRunWatch;

class CRunDialogAnswers {
public:
    // With pictures, each dialog answered is drawn there.
    CRunDialogAnswers(CRunWatch& watch, DialogPictures* pictures);
    ~CRunDialogAnswers();
    CRunDialogAnswers(const CRunDialogAnswers&) = delete;
    CRunDialogAnswers& operator=(const CRunDialogAnswers&) = delete;

    // A dialog step, answered when a dialog of its template opens after the next step on the drawing.
    void Add(const RunStep& step);
    // Installs the sets written since the last call; a set it replaces that no dialog used is an answer
    // nothing used ("dialog T did not open").
    void Install();
    // The action of a dialog step done at once on the open palette (modeless window) of its template,
    // which stays open; false when no such window is open.
    bool ActOnOpenModeless(const RunStep& step);
    // The run's end: each set installed that no dialog used is an answer nothing used.
    void Finish();

private:
    struct AnswerSet {
        int line = 0;                          // of its first step
        std::shared_ptr<bool> used;            // a dialog of the template opened
        std::unique_ptr<CDialogDriverScope> scope;
    };
    void ReportUnused(int templateId, const AnswerSet& set);

    CRunWatch& m_watch;
    DialogPictures* m_pictures;
    std::map<int, int> m_counts;     // dialogs answered by template
    std::map<int, std::vector<RunStep>> m_pending;
    std::map<int, AnswerSet> m_sets;
};
