/*
 * Drives the practice pages. Choosing a tree node dispatches to page-building procedures, which
 * open a page, generate or re-ask questions, write them into the page's controls and record them
 * in the shared practice state. submit marks answers against that same state, the clock's ticks
 * use it to time each answer, and regenerate and the guide line read it to decide what comes next.
 * openPage resets the previous round's controls and state; openSelectedType and openRound both
 * reach it through openTypePage before they write questions. A snapshot of a freshly opened page
 * is kept, and a marked page is reported through the pageMarked callback only when something was
 * typed.
 */
#include "main_form.h"

#include "answer_format.h"
#include "page_geometry.h"
#include "page_marks.h"
#include "page_snapshot.h"
#include "practice_pages.h"
#include "question_layout.h"
#include "type_table.h"

#include <algorithm>
#include <limits>

// Seeds from the clock by default. setRandomSource replaces the source, and each page generated
// afterwards draws from the new one.
MainForm::MainForm(const TextMetrics& metrics)
    : Form(metrics), randomSource(std::make_unique<SeededRandom>(SeededRandom::fromClock()))
{
}

void MainForm::setRandomSource(std::unique_ptr<RandomSource> random)
{
    randomSource = std::move(random);
}

void MainForm::setProcedures(std::map<ProcedureId, Procedure> table)
{
    procedures = std::move(table);
}

void MainForm::TreeView1_Click()
{
    // The tree has no selection only while it is empty; there is nothing to build then.
    if (TreeView1.selectedIndex() < 0)
        return;
    // When the page shows unmarked, typed answers of the same node, the first click only warns in
    // the summary. A second click with unchanged answers builds the new page.
    if (keepsAnswersFromANewPage())
        return;
    const QString text = TreeView1.selectedText();
    // Comparing the opening count after dispatch shows whether any procedure opened a page; the
    // snapshot is kept only in that case.
    const int pagesOpened = pageOpenings;
    // Every list that matches the text and the current tab runs, not just the first. A list with
    // no registered procedure still applies its library and rounding-hint effects.
    for (const DispatchList& list : ExerciseCatalogue::dispatchLists()) {
        if (!list.matches(text, state.currentTab))
            continue;
        if (const auto procedure = procedures.find(list.procedure); procedure != procedures.end())
            resumeNext([&] { procedure->second(*this); });
        // A library page is shown by its viewer; a practice page only once a
        // generator has opened it.
        if (list.showsLibrary())
            Picture14.visible = false;
        if (list.hidesRoundingHint)
            Label31.visible = false;
    }
    if (pageOpenings != pagesOpened)
        keepGeneratedPage();
    updateGuide();
    // Nothing to practise was chosen: the welcome picture stays, and says why.
    if (state.currentTab <= practiceTabCount && seenPage() < 0) {
        const TreeNode& node = TreeView1.nodes()[TreeView1.selectedIndex()];
        welcomeHint.setCaption(node.parentKey.isEmpty()
                                   ? QStringLiteral("“%1”是一组题目：点它下面的一种题目，就可以开始练习。").arg(node.text)
                                   : QStringLiteral("“%1”还没有练习题，请点左边的另一种题目。").arg(node.text));
    }
}

// The re-ask span is cleared on both the normal and the exceptional path, so a later plain click
// never re-asks these questions. The span only needs to outlive this call.
void MainForm::dispatchAskingAgain(std::span<const Question> askedAgain)
{
    askingAgain = askedAgain;
    try {
        TreeView1_Click();
    } catch (...) {
        askingAgain = {};
        throw;
    }
    askingAgain = {};
}

// Returns false, leaving the form unchanged, when the selected text names no type of this tab. The
// page is opened before questions are written because opening clears the state they are recorded
// in.
bool MainForm::openSelectedType(int tab)
{
    const ExerciseType* type = ExerciseTypes::find(tab, TreeView1.selectedText());
    if (!type)
        return false;
    openTypePage(*type, type->caption);
    // While re-asking, reviewPage builds the page from the given questions instead of generating
    // fresh ones.
    const std::vector<Question> questions =
        askingAgain.empty() ? generate(*type, random()) : reviewPage(*type, askingAgain, random());
    showQuestions(type->page, questions, type->look.spacing);
    // Tags each question with its type, up to the smaller of the question count and the state's
    // slots.
    for (std::size_t i = 0; i < std::min(questions.size(), state.questionTypes.size()); ++i)
        state.questionTypes[i] = type;
    return true;
}

void MainForm::openRound(const ExerciseType& pageType, const QString& caption, std::span<const Question> questions,
                         std::span<const ExerciseType* const> types, const QString& strand, Procedure again)
{
    openTypePage(pageType, caption);
    showQuestions(pageType.page, questions, pageType.look.spacing);
    for (std::size_t i = 0; i < std::min({questions.size(), types.size(), state.questionTypes.size()}); ++i)
        state.questionTypes[i] = types[i];
    state.strand = strand;
    // Set after openTypePage, because openPage clears nextRound and strand.
    nextRound = std::move(again);
    keepGeneratedPage();
    updateGuide();
}

void MainForm::openTypePage(const ExerciseType& type, const QString& caption)
{
    openPage(type.page, caption);
    // Set after openPage, which sets it to nullptr.
    state.type = &type;
    state.exerciseType = type.name;
    const TypePicture picture = type.look.picture;
    // Pages without a picture member skip this. Untouched leaves the picture as it is, Hidden
    // hides it, and any other look shows it.
    if (Picture Form::*shown = pageDescription(type.page).picture; shown && picture != TypePicture::Untouched)
        (this->*shown).visible = picture != TypePicture::Hidden;
    // Page 2's line on rounding stands over a page that rounds, over no other of its pages.
    if (type.page == 2)
        Label31.visible = type.look.roundingHint;
}

void MainForm::keepGeneratedPage()
{
    // If take returns nothing, the previous snapshot stays.
    if (auto generated = PageSnapshot::take(*this, state))
        lastGenerated = std::make_shared<const PageSnapshot>(std::move(*generated));
}

void MainForm::openPage(int page, const QString& caption)
{
    // Clears every practice page's answers, marks and summaries and restarts the clock before the
    // new page is shown.
    resumeNext([&] { resetPages(); });
    ++pageOpenings;
    // Runs after resetPages, which makes page 0 visible, so that only the requested page ends up
    // shown.
    mysub();
    Frame1[page].caption = caption;
    Frame1[page].visible = true;
    Picture14.visible = false;
    state.questionsPage = page;
    // Remembers the node that opened the page, so regenerate can select it again after a click on
    // a category.
    state.pageNodeKey = TreeView1.selectedIndex() >= 0 ? TreeView1.nodes()[TreeView1.selectedIndex()].key : QString();
    state.type = nullptr;
    state.exerciseType = TreeView1.selectedText();
    state.pageMarked = false;
    state.questionTypes.fill(nullptr);
    state.strand.clear();
    state.answersSeen.fill({});
    nextRound = nullptr;
    warned = Warned::Nothing;
    focusRequest = nullptr;
}

void MainForm::regenerate()
{
    // A round with a next-round procedure continues only while its page is the one seen. Otherwise
    // the click path below rebuilds from the tree.
    if (nextRound && seenPage() == state.questionsPage) {
        if (!keepsAnswersFromANewPage(true)) {
            // The local copy keeps the callable alive while it runs, even though the round it
            // opens assigns nextRound during the call.
            const Procedure again = nextRound; // the round it opens sets its own
            again(*this);
        }
        return;
    }
    // After a click on a category the page still shows its own type; new
    // questions are of that type, not of the group.
    if (seenPage() >= 0 && !state.pageNodeKey.isEmpty())
        TreeView1.selectKey(state.pageNodeKey);
    TreeView1_Click();
}

// A two-press confirmation. The first call with a request and its answers arms it and returns
// false; an identical second call returns true and disarms it. Submit with ["3",""] twice gives
// false, then true. Changing an answer in between re-arms it and gives false again.
bool MainForm::warnedBefore(Warned request, const QStringList& answers)
{
    const bool again = warned == request && warnedAnswers == answers;
    warned = again ? Warned::Nothing : request;
    warnedAnswers = again ? QStringList() : answers;
    return again;
}

void MainForm::showQuestions(int page, std::span<const Question> questions, const RowSpacing& spacing)
{
    const PageDescription& description = pageDescription(page);
    const PracticePage controls = description.controls(*this);
    // Writes at most as many questions as the state has slots for; any extra questions are
    // ignored.
    for (std::size_t i = 0; i < std::min(questions.size(), state.questions.size()); ++i) {
        description.write(*this, controls, int(i), questions[i], spacing);
        state.questions[i] = questions[i];
    }
    if (description.alignAnswerColumn)
        description.alignAnswerColumn(*this, spacing);
    // The line is right-aligned. Its width comes from the new caption, so its left edge is
    // computed after setCaption. Its format follows the first question, and an empty caption hides
    // it.
    Label& line = answerFormat[page];
    line.setCaption(questions.empty() ? QString() : answerFormatLine(questions.front()));
    line.rect.left = pageRect.width - answerFormatRightMargin - line.rect.width;
    line.visible = !line.caption().isEmpty();
}

// Finds the named button among all controls, then compares its pointer with each practice page's
// generate and submit buttons. Returns false for an unknown name, for a control that is not a
// button, and for a button that is neither.
bool MainForm::pressButton(const QString& name)
{
    for (const Entry& entry : controls()) {
        CommandButton* const* button = std::get_if<CommandButton*>(&entry.control);
        if (entry.name != name || !button)
            continue;
        for (int page = 0; page < practicePageCount; ++page) {
            const PracticePage controls = practicePage(*this, page);
            if (*button == controls.generate)
                regenerate();
            else if (*button == controls.submit)
                submit(page);
            else
                continue;
            return true;
        }
    }
    return false;
}

void MainForm::submit(int page)
{
    // Does nothing on a page without questions or one already marked, so a second press cannot
    // mark the page twice.
    if (!hasQuestions(page) || state.pageMarked)
        return;
    const PageDescription& description = pageDescription(page);
    const PracticePage controls = description.controls(*this);
    const QStringList answers = typedAnswers(controls);
    const Unanswered unanswered = unansweredQuestions(controls);
    // With blank answers, only a second identical press submits. The first press warns and asks
    // for focus on the first empty box.
    if (unanswered.count > 0 && !warnedBefore(Warned::Submit, answers)) {
        controls.summary->setCaption(
            QStringLiteral("还有 %1 题没做，再按一次“提交答案”就交卷。").arg(unanswered.count));
        focusRequest = unanswered.firstEmptyBox;
        return;
    }
    warned = Warned::Nothing;
    // Called before pageMarked is set, because noteAnswers ignores marked pages.
    noteAnswers();
    state.pageMarked = true;
    controls.submit->enabled = false;
    Timer1.setInterval(0);
    // A round of 智能练习 belongs to its types' tab, whichever tab is in view.
    MarkedPage marked{state.type ? state.type->tab : state.currentTab,
                      state.exerciseType,
                      0,
                      int(controls.marks.size()),
                      state.elapsedSeconds,
                      {},
                      state.strand};
    const std::array<double, 10> seconds = state.answerSeconds();
    for (int i = 0; i < marked.questions; ++i) {
        QStringList typed;
        // A question may have several boxes, one from each span. Their texts are judged together,
        // and every box gets the same tint.
        for (std::span<TextBox> boxes : controls.boxes) {
            typed.append(boxes[i].text);
            boxes[i].enabled = false;
        }
        const Question& question = state.questions[i];
        const Verdict verdict = judge(question, typed);
        const Mark mark = pageMark(description, question, verdict);
        for (std::span<TextBox> boxes : controls.boxes)
            boxes[i].answerMark = verdict.right ? AnswerMark::Right : AnswerMark::Wrong;
        controls.marks[i].setCaption(mark.caption);
        state.causes[i] = verdict.cause;
        marked.right += verdict.right;
        MarkedQuestion& kept = marked.questionsMarked.emplace_back(markedQuestion(i, question, typed, verdict));
        kept.seconds = seconds[std::size_t(i)];
        // In a round that mixes types, a question whose type differs from the page's own type
        // keeps its own type name.
        if (const ExerciseType* own = state.questionTypes[std::size_t(i)]; own && own->name != state.exerciseType)
            kept.exerciseType = own->name;
    }
    // A page of one question praises in its own mark.
    QString summary = summaryLine(description, marked.right, state.elapsedSeconds, state.questions[0]);
    if (marked.right == marked.questions && marked.questions > 1)
        summary += (summary.endsWith(u'。') ? QString() : QStringLiteral("，")) + QStringLiteral("全部做对了，真棒！");
    controls.summary->setCaption(summary);
    // After marking, the picture takes the visibility the type's look asks for.
    if (description.picture && state.type && state.type->look.picture != TypePicture::Untouched)
        (this->*description.picture).visible = state.type->look.picture == TypePicture::Shown;
    updateGuide();
    const bool anythingTyped = std::any_of(answers.begin(), answers.end(), [](const QString& a) { return !a.trimmed().isEmpty(); });
    // Reported only when a callback is set and at least one box held non-blank text. A page
    // submitted empty is still marked but not reported.
    if (pageMarked && anythingTyped)
        pageMarked(marked);
}

void MainForm::updateGuide()
{
    const int page = seenPage();
    // Runs only for practice tabs and practice pages; library tabs and the welcome picture keep
    // their hint.
    if (state.currentTab > practiceTabCount || page < 0 || page >= practicePageCount)
        return;
    const PracticePage controls = practicePage(*this, page);
    // Wrong answers are counted from each question's first box, which carries the same tint as the
    // question's other boxes.
    const std::span<TextBox> firstBoxes = controls.boxes.front();
    const auto wrong = std::count_if(firstBoxes.begin(), firstBoxes.end(),
                                     [](const TextBox& box) { return box.answerMark == AnswerMark::Wrong; });
    QString guide;
    if (!state.pageMarked)
        guide = QStringLiteral("把答案填进框里，按 Enter 到下一题；都填好了，按“提交答案”。");
    else if (wrong == 0)
        guide = QStringLiteral("全对了，真棒！按“出 题”再来一页，或者在左边换一种题目。");
    else
        guide = QStringLiteral("错了 %1 道：看看红字写的正确答案，再按“出 题”练一页新题。").arg(wrong);
    // The first cause found, where a narrow mark may not show it whole.
    const auto cause = std::find_if(state.causes.begin(), state.causes.end(), [](const QString& c) { return !c.isEmpty(); });
    // A cause replaces the general marked text and is numbered from 1: a cause at index 2 reads as
    // question 3.
    if (state.pageMarked && cause != state.causes.end())
        guide = QStringLiteral("错了 %1 道。第 %2 题：%3。").arg(wrong).arg(cause - state.causes.begin() + 1).arg(*cause);
    welcomeHint.setCaption(guide);
}

// Returns true only when the seen page has unmarked questions from the same node (or the same
// round, when sameRound is set), some box holds text, and this is the first request with these
// answers. In that case the caller must not build a new page.
bool MainForm::keepsAnswersFromANewPage(bool sameRound)
{
    const int page = seenPage();
    if (page < 0 || !hasQuestions(page) || state.pageMarked)
        return false;
    const bool samePage = sameRound
                          || (state.strand.isEmpty() && TreeView1.selectedIndex() >= 0
                              && TreeView1.nodes()[TreeView1.selectedIndex()].key == state.pageNodeKey);
    if (!samePage)
        return false;
    const PracticePage controls = practicePage(*this, page);
    const QStringList answers = typedAnswers(controls);
    if (std::all_of(answers.begin(), answers.end(), [](const QString& a) { return a.trimmed().isEmpty(); })
        || warnedBefore(Warned::NewPage, answers))
        return false;
    controls.summary->setCaption(QStringLiteral("再按一次“出 题”就换一页新题，已写的答案不保留。"));
    return true;
}

void MainForm::resetPages()
{
    Command2.enabled = true;
    // Restarts the one-second tick; setInterval restarts the count even when the value is
    // unchanged.
    Timer1.setInterval(1000);
    Command4.enabled = true;
    state.elapsedSeconds = 0;
    Frame1[0].visible = true;
    Command1.visible = true;
    // Every page starts its round afresh: no answer, mark or summary of an
    // earlier round stays, and every box and submit button is open.
    for (int page = 0; page < practicePageCount; ++page) {
        const PracticePage controls = practicePage(*this, page);
        controls.submit->enabled = true;
        controls.summary->setCaption(QString());
        for (Label& mark : controls.marks)
            mark.setCaption(QString());
        for (std::span<TextBox> boxes : controls.boxes) {
            for (TextBox& box : boxes) {
                box.text.clear();
                box.enabled = true;
                box.answerMark = AnswerMark::None;
            }
        }
    }
    // Undoes widths and alignment that earlier types may have changed on pages 0 and 8.
    for (int i = 0; i < 10; ++i) {
        Text1[i].alignment = Alignment::Centre;
        Text1[i].rect.width = 900;
        Text11[i].rect.width = 900; // page 8's types widen it for their answers
    }
    state.questions.fill(Question());
    state.causes.fill(QString());
    for (Label& line : answerFormat)
        line.visible = false;
    // A page whose type's rows need its whole width keeps its picture out of the way.
    for (int page = 0; page < practicePageCount; ++page) {
        const PageDescription& description = pageDescription(page);
        const ExerciseType* shown = description.picture ? typeShownOn(page) : nullptr;
        if (shown && shown->look.picture == TypePicture::Hidden)
            (this->*description.picture).visible = false;
    }
}

// Matches by page and frame caption; the first matching type wins. Returns nullptr when no type
// uses the caption, as with a frame's default caption.
const ExerciseType* MainForm::typeShownOn(int page) const
{
    const std::vector<ExerciseType>& types = ExerciseTypes::all();
    const auto shown = std::find_if(types.begin(), types.end(), [&](const ExerciseType& type) {
        return type.page == page && type.caption == Frame1[page].caption;
    });
    return shown == types.end() ? nullptr : &*shown;
}

void MainForm::Timer1_Timer()
{
    // An answer seen now was typed within the second that ends now: it took
    // the page's whole seconds until then, as the clock counts them.
    noteAnswers();
    // Stops at the int16 maximum of 32767 seconds instead of counting further.
    if (state.elapsedSeconds < std::numeric_limits<std::int16_t>::max())
        ++state.elapsedSeconds;
}

void MainForm::noteAnswers()
{
    // Joins each question's trimmed box texts, one newline per box. The elapsed second is recorded
    // only when that joined text changes: typing 12 by second 5 and leaving it keeps the answer at
    // second 5, although later ticks see it again.
    const int page = state.questionsPage;
    if (page < 0 || page >= practicePageCount || state.pageMarked)
        return;
    const PracticePage controls = practicePage(*this, page);
    for (std::size_t i = 0; i < std::min(controls.marks.size(), state.answersSeen.size()); ++i) {
        QString typed;
        for (std::span<TextBox> boxes : controls.boxes)
            typed += boxes[i].text.trimmed() + u'\n';
        PracticeState::AnswerSeen& seen = state.answersSeen[i];
        if (typed == seen.typed)
            continue;
        seen.typed = typed;
        // A box emptied again holds no answer.
        seen.at = typed.trimmed().isEmpty() ? -1 : state.elapsedSeconds;
    }
}
