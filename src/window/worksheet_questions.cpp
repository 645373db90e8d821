#include "worksheet_questions.h"

#include "page_snapshot.h"
#include "practice_pages.h"
#include "window_model.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

// A page's controls by name, as it was generated.
class SavedPage {
public:
    explicit SavedPage(const PageSnapshot& page)
    {
        for (const PageSnapshot::SavedControl& saved : page.savedControls())
            controls[saved.name] = &saved.value;
    }

    template <typename Control>
    const Control* find(const QString& name) const
    {
        const auto found = controls.find(name);
        return found == controls.end() ? nullptr : std::get_if<Control>(found->second);
    }
    QString caption(const QString& name) const
    {
        const Label* label = find<Label>(name);
        return label ? label->caption() : QString();
    }
    bool shows(const QString& name) const
    {
        if (const auto* box = find<TextBox>(name))
            return box->visible;
        if (const auto* picture = find<Picture>(name))
            return picture->visible;
        const Label* label = find<Label>(name);
        return label && label->visible;
    }

private:
    std::map<QString, const PageSnapshot::ControlValue*> controls;
};

bool isOpening(QChar c)
{
    return c == u'(' || c == u'（';
}

bool isClosing(QChar c)
{
    return c == u')' || c == u'）';
}

// A label's text as print sets it: the signs and commas stand apart evenly
// ("1.9× 8.1=(" reads "1.9 × 8.1 =("), and a wide gap the page left between two
// parts of a question stays a gap ("25 ∶ x = 60 ∶ 24　x =").
QString printed(QString text)
{
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    static const QRegularExpression sign(QStringLiteral("\\s*([+\\-×÷=≈])\\s*"));
    text.replace(comma, QStringLiteral("，"));
    text.replace(sign, QStringLiteral(" \\1 "));
    return text.trimmed().replace(gap, QStringLiteral("　"));
}

// Reads the pieces around the boxes into the texts between the blanks. The
// brackets that stand round a box on the page are the blank's own, not the text's.
void readRow(SheetQuestion& question, const Question& asked)
{
    QStringList texts = asked.pieces;
    for (QString& text : texts)
        text = printed(text);
    for (qsizetype k = 0; k + 1 < texts.size(); ++k) {
        if (!texts[k].isEmpty() && isOpening(texts[k].back())) {
            texts[k].chop(1);
            question.inBrackets = true;
        }
    }
    for (qsizetype k = 1; question.inBrackets && k < texts.size(); ++k)
        if (!texts[k].isEmpty() && isClosing(texts[k].front()))
            texts[k].remove(0, 1);
    for (QString& text : texts)
        text = text.trimmed();
    question.texts = texts;
}

// The time a face shows, in minutes after midnight: the time its pupil reads.
void readClock(SheetQuestion& question, const Question& asked)
{
    const long long minutes = asked.result.numerator();
    question.hour = int(minutes / 60);
    question.minute = int(minutes % 60);
    question.texts = QStringList{QString(), QString()};
}

// Page 7's two fractions and the sign between them.
void readFractions(SheetQuestion& question, const Question& asked)
{
    auto fraction = [&](std::size_t k) -> SheetFraction {
        if (k >= asked.operands.size())
            return {};
        const ExactNumber& operand = asked.operands[k];
        return {QString::number(operand.numerator()), QString::number(operand.denominator())};
    };
    question.left = fraction(0);
    question.right = fraction(1);
    question.sign = asked.operation == 0 ? QString() : QString(QChar(asked.operation));
    question.texts = QStringList{QString(), QString(), QString()};
}

QuestionShape shapeOf(int page)
{
    switch (page) {
    case 1:
        return QuestionShape::ClockFace;
    case 6:
        return QuestionShape::Pictures;
    case 7:
        return QuestionShape::Fractions;
    default:
        return QuestionShape::Row;
    }
}

// The first answer box of question i, shown while the question is; none
// beyond the first on page 6, which asks one question.
QString answerBox(int page, int i)
{
    if (page < 0 || page >= practicePageCount)
        return {};
    if (page == 6)
        return i == 0 ? QStringLiteral("Text8") : QString();
    static const char* const boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text6", "Text7", "", "Text9", "Text11"};
    return QStringLiteral("%1(%2)").arg(QLatin1String(boxes[page])).arg(i);
}

} // namespace

QString SheetQuestion::identity() const
{
    QStringList parts = texts + answers;
    parts << QString::number(hour) << QString::number(minute) << left.numerator << left.denominator << sign
          << right.numerator << right.denominator;
    for (const CountedPicture& counted : pictures)
        parts << counted.name + QString::number(counted.box.items.shown);
    return parts.join(u'\x1f');
}

PageQuestions questionsOf(const PageSnapshot& page)
{
    const SavedPage saved(page);
    const int index = page.pageIndex();
    const PracticeState& state = page.practiceState();
    PageQuestions read;
    const Frame* frame = saved.find<Frame>(QStringLiteral("Frame1(%1)").arg(index));
    // "20以内加法   填空": the title, then what to do.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    const QString caption = frame ? frame->caption.trimmed() : QString();
    read.title = caption.section(gap, 0, 0);
    QStringList instructions{caption.section(gap, 1).simplified()};
    if (index == 2 && saved.shows(QStringLiteral("Label31")))
        instructions << saved.caption(QStringLiteral("Label31"));
    instructions.removeAll(QString());
    read.instruction = instructions.join(QStringLiteral("，"));

    for (int i = 0; i < 10 && saved.shows(answerBox(index, i)); ++i) {
        const Question& asked = state.questions[std::size_t(i)];
        SheetQuestion question;
        question.page = index;
        question.shape = shapeOf(index);
        question.answers = asked.keys;
        switch (question.shape) {
        case QuestionShape::ClockFace:
            readClock(question, asked);
            break;
        case QuestionShape::Fractions:
            readFractions(question, asked);
            break;
        case QuestionShape::Pictures:
            for (const char* picture : {"Picture9", "Picture10"})
                if (const Picture* shown = saved.find<Picture>(QLatin1String(picture)))
                    question.pictures.push_back({QLatin1String(picture), *shown});
            readRow(question, asked);
            break;
        case QuestionShape::Row:
            readRow(question, asked);
            break;
        }
        read.questions.push_back(std::move(question));
    }
    return read;
}

QuestionSource::QuestionSource(WindowModel& model, int tab, QString exerciseType)
    : model(model), tab(tab), exerciseType(std::move(exerciseType))
{
}

std::optional<PageQuestions> QuestionSource::page()
{
    if (model.form.state.currentTab != tab)
        model.selectTab(tab);
    const std::shared_ptr<const PageSnapshot> before = model.form.generatedPage();
    if (!model.form.TreeView1.selectText(exerciseType))
        return std::nullopt;
    model.form.TreeView1_Click();
    const std::shared_ptr<const PageSnapshot> page = model.form.generatedPage();
    if (!page || page == before)
        return std::nullopt;
    return questionsOf(*page);
}

std::vector<SheetQuestion> QuestionSource::draw(int count)
{
    // A type with few different questions stops yielding new ones long before
    // the bound; one with many fills the sheet with its first pages.
    constexpr int pagesWithoutNews = 12;
    const int pageBound = 40 + count;
    std::vector<SheetQuestion> sheet;
    std::vector<SheetQuestion> drawnAgain;
    QSet<QString> seen;
    int stale = 0;
    for (int pages = 0; pages < pageBound && stale < pagesWithoutNews && int(sheet.size()) < count; ++pages) {
        std::optional<PageQuestions> page = this->page();
        if (!page)
            break;
        bool news = false;
        for (SheetQuestion& question : page->questions) {
            const QString identity = question.identity();
            if (int(sheet.size()) == count)
                break;
            if (!seen.contains(identity)) {
                seen.insert(identity);
                sheet.push_back(std::move(question));
                news = true;
            } else if (int(drawnAgain.size()) < count) {
                drawnAgain.push_back(std::move(question));
            }
        }
        stale = news ? 0 : stale + 1;
    }
    // Too few different questions: after all of them they come round again, in
    // the order later pages drew them, none a third time before each came
    // twice, and never twice in a row.
    std::vector<SheetQuestion> round;
    QSet<QString> inRound;
    for (const std::vector<SheetQuestion>* from : {&drawnAgain, &sheet})
        for (const SheetQuestion& question : *from)
            if (!inRound.contains(question.identity())) {
                inRound.insert(question.identity());
                round.push_back(question);
            }
    for (std::size_t k = 0; !round.empty() && int(sheet.size()) < count; ++k) {
        const SheetQuestion& next = round[k % round.size()];
        if (round.size() > 1 && next.identity() == sheet.back().identity())
            continue;
        sheet.push_back(next);
    }
    return sheet;
}

std::vector<SheetQuestion> mixEvenly(std::vector<std::vector<SheetQuestion>> lists)
{
    struct Placed {
        double at;
        SheetQuestion question;
    };
    std::vector<Placed> placed;
    for (std::vector<SheetQuestion>& list : lists)
        for (std::size_t k = 0; k < list.size(); ++k)
            placed.push_back({(k + 0.5) / list.size(), std::move(list[k])});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at < b.at; });
    std::vector<SheetQuestion> mixed;
    for (Placed& one : placed)
        mixed.push_back(std::move(one.question));
    return mixed;
}
