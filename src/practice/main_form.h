#pragma once

#include "catalogue.h"
#include "form.h"
#include "marked_page.h"
#include "practice_state.h"
#include "random_source.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class PageSnapshot;

// The main window as a model: its controls, the state the event procedures
// share, and the event procedures of the practice cycle. It draws nothing; a
// view renders it and forwards events to it.
class MainForm : public Form {
public:
    using Procedure = std::function<void(MainForm&)>;

    // The random source is seeded from the clock, once: the program never reseeds it.
    explicit MainForm(const TextMetrics& metrics);

    PracticeState state;

    RandomSource& random() { return *randomSource; }
    // For tests and the driver: a fixed seed or a scripted queue instead.
    void setRandomSource(std::unique_ptr<RandomSource> random);
    // The page-building procedure behind each procedure id; an id without one does nothing.
    void setProcedures(std::map<ProcedureId, Procedure> procedures);

    // The dispatch: calls the procedure of every list of the current tab that
    // holds the selected node's text. A text that opens no page (a category, a
    // name no generator knows) leaves the pages as they are.
    void TreeView1_Click();
    // The dispatch, asking these questions again in the first slots of the
    // page it opens, as the mistake book's review round does: they stand
    // exactly where new questions of the type would, and fresh questions fill
    // the other slots.
    void dispatchAskingAgain(std::span<const Question> askedAgain);
    // What a page-building procedure does: opens the page of the selected
    // exercise type of this tab, its questions new or asked again. False when
    // the selected text names no type of the tab.
    bool openSelectedType(int tab);
    // Opens a round of 智能练习: these questions, each of its own type, on the
    // page of `pageType` (the types share its page), under this caption. The
    // page's generate button calls `nextRound` instead of the tree's dispatch.
    void openRound(const ExerciseType& pageType, const QString& caption, std::span<const Question> questions,
                   std::span<const ExerciseType* const> types, const QString& strand, Procedure nextRound);
    void Timer1_Timer();
    // A click on a generate or submit button of a practice page, by the
    // button's name ("Command1", "Command2" …). False for a name that is no
    // practice page's button.
    bool pressButton(const QString& name);

    // Opens a page for a new round of questions: the pages are reset (boxes
    // emptied and opened, marks and summaries cleared, the clock from 0), every
    // page is hidden and this one shown, in front of the welcome picture.
    void openPage(int page, const QString& caption);
    // A page's generate button: new questions of the exercise type the page shows.
    void regenerate();
    // The last page opened, as it was before any answer: what printing the page in view prints.
    std::shared_ptr<const PageSnapshot> generatedPage() const { return lastGenerated; }
    // Whether the page holds the questions that the keys belong to, so that its
    // submit has something to mark.
    bool hasQuestions(int page) const { return state.questionsPage == page && seenPage() == page; }
    // A page's submit. Marks each question in the page's mark words, written
    // into its mark label; closes the page (its boxes, its submit button, the
    // clock), so that a marked page is finished; marks each box right or wrong
    // for the view to tint; writes the page's summary line, with a word of
    // praise when all are right; and tells the record. While some questions
    // are unanswered it marks nothing the first time: the summary line says
    // how many are left and the first empty box asks for the focus; pressed
    // again with the answers unchanged, it marks the page as it is.
    void submit(int page);
    // The box a view should put the cursor in, once; null when none asks.
    TextBox* focusRequest = nullptr;

    // Told once per page, when it is marked (a page with no answer at all is
    // not told: nothing was practised); nothing is told when no one listens.
    std::function<void(const MarkedPage&)> pageMarked;

    // The line across the top says what to do now on the page in view: answer
    // and hand in, or after marking, what the marks mean and what comes next.
    void updateGuide();

private:
    void resetPages();
    // Opens the page of a type and sets it up for the type, before its questions are written.
    void openTypePage(const ExerciseType& type, const QString& caption);
    // Keeps the page just opened, as it is before any answer, for printing.
    void keepGeneratedPage();
    // Notes which answers changed since the clock last looked, and when.
    void noteAnswers();
    // Writes a page's questions into its first slots (each question's labels,
    // keys and boxes; the boxes of pages 2, 3 and 4 in one column), and the
    // page's line about the form of its answers.
    void showQuestions(int page, std::span<const Question> questions, const RowSpacing& spacing);
    // The type whose page `page` shows, read from its caption; null when none.
    const ExerciseType* typeShownOn(int page) const;
    // Whether a new page of the type would throw away answers typed on the page
    // in view: then the first request only warns, in the page's summary line.
    // sameRound: asked by a round's generate button, which always renews the page in view.
    bool keepsAnswersFromANewPage(bool sameRound = false);

    // A request that was refused with a warning, and the answers it was refused for.
    enum class Warned { Nothing, Submit, NewPage };
    Warned warned = Warned::Nothing;
    QStringList warnedAnswers;
    bool warnedBefore(Warned request, const QStringList& answers);

    std::unique_ptr<RandomSource> randomSource;
    std::shared_ptr<const PageSnapshot> lastGenerated;
    int pageOpenings = 0;
    std::span<const Question> askingAgain; // during dispatchAskingAgain
    std::map<ProcedureId, Procedure> procedures;
    Procedure nextRound; // on a round's page: what its generate button opens
};

// Runs one step so that a failure in it is skipped and the caller goes on with
// the next step, as the dispatch and the tree rebuild require.
template <typename Step>
void resumeNext(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // Skipped on purpose: the pupil's window stays usable.
    }
}
