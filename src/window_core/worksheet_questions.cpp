#include "worksheet_questions.h"

#include "answer_format.h"
#include "page_geometry.h"
#include "page_snapshot.h"
#include "random_source.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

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
// parts of a question stays a gap ("25 ∶ x = 60 ∶ 24　x ="). The blanks that
// stand a number under the numbers of the rows above on screen ("和  88") are
// one blank on paper, where no row lines up with another.
QString printed(QString text)
{
    static const QRegularExpression padding(QStringLiteral("\\s{2,}(?=\\d)"));
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    static const QRegularExpression sign(QStringLiteral("\\s*([+\\-×÷=≈])\\s*"));
    text.replace(comma, QStringLiteral("，"));
    text.replace(sign, QStringLiteral(" \\1 "));
    return text.trimmed().replace(padding, QStringLiteral(" ")).replace(gap, QStringLiteral("　"));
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

// Page 6's pictures, each showing as many animals as the question counts.
std::vector<CountedPicture> picturesOf(const Question& asked)
{
    std::vector<CountedPicture> pictures;
    const struct {
        const char* name;
        Rect rect;
    } shown[] = {{"Picture9", puppiesPictureRect}, {"Picture10", birdsPictureRect}};
    for (std::size_t k = 0; k < std::size(shown) && k < asked.operands.size(); ++k) {
        Picture box;
        box.rect = shown[k].rect;
        box.items = animalGrid;
        box.items.shown = int(asked.operands[k].numerator());
        pictures.push_back({QLatin1String(shown[k].name), box});
    }
    return pictures;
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

PageQuestions sheetQuestions(const ExerciseType& type, std::span<const Question> questions)
{
    PageQuestions read;
    // "20以内加法   填空": the title, then what to do.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    read.title = type.caption.section(gap, 0, 0);
    read.instruction = type.caption.section(gap, 1).simplified();

    const QuestionShape shape = pageDescription(type.page).shape;
    for (const Question& asked : questions) {
        SheetQuestion question;
        question.page = type.page;
        question.title = read.title;
        question.answerForm = answerFormatLine(asked);
        // A rounding page says how to round in a line of its own, where the page
        // of the other types says how to write the answer; a page of fractions
        // that all come out exact says nothing on screen, but a sheet still
        // tells the pupil what to write.
        if (question.answerForm.isEmpty() && type.look.roundingHint)
            question.answerForm = QString::fromUtf8(roundingHint);
        else if (question.answerForm.isEmpty() && asked.family == Family::FractionToDecimal)
            question.answerForm = QStringLiteral("把分数化成小数，如 3/4 = 0.75");
        question.shape = shape;
        question.answers = asked.keys;
        switch (shape) {
        case QuestionShape::ClockFace:
            readClock(question, asked);
            break;
        case QuestionShape::Fractions:
            readFractions(question, asked);
            break;
        case QuestionShape::Pictures:
            question.pictures = picturesOf(asked);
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

PageQuestions questionsOf(const PageSnapshot& page)
{
    const PracticeState& state = page.practiceState();
    if (!state.type)
        return {};
    const auto asked = std::find_if(state.questions.begin(), state.questions.end(),
                                    [](const Question& question) { return question.keys.isEmpty(); });
    return sheetQuestions(*state.type, std::span(state.questions.begin(), asked));
}

QuestionSource::QuestionSource(const ExerciseType& type, RandomSource& random) : type(type), random(random) {}

PageQuestions QuestionSource::page()
{
    return sheetQuestions(type, generate(type, random));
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
        PageQuestions page = this->page();
        bool news = false;
        for (SheetQuestion& question : page.questions) {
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
