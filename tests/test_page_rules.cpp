// What a teacher checks on every page before she hands it out, over every type
// of a tab and many pages of each: no question twice (not even 2 + 7 beside
// 7 + 2), clocks in their half of the day, sizes a pupil of the type's
// half-year meets, no filler, a decimal in every question of a decimal page,
// levels that differ, and the numbers written as a textbook writes them.

#include "page_checks.h"
#include "random_source.h"
#include "type_grades.h"
#include "type_table.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

constexpr int pagesOfEachType = 25;

std::vector<std::vector<Question>> pagesOf(const ExerciseType& type, int pages = pagesOfEachType)
{
    std::vector<std::vector<Question>> made;
    for (int seed = 1; seed <= pages; ++seed) {
        SeededRandom random(seed);
        made.push_back(generate(type, random));
    }
    return made;
}

std::vector<const ExerciseType*> typesOnTab(int tab)
{
    std::vector<const ExerciseType*> types;
    for (const ExerciseType& type : ExerciseTypes::all())
        if (type.tab == tab)
            types.push_back(&type);
    return types;
}

const ExerciseType& typeNamed(int tab, const char* name)
{
    const ExerciseType* type = ExerciseTypes::find(tab, QString::fromUtf8(name));
    if (!type)
        qFatal("no type %s on tab %d", name, tab);
    return *type;
}

QString where(const ExerciseType& type, const Question& question)
{
    return type.name + QStringLiteral(": ") + question.text;
}

// Whether a pupil reads the question the same with the two halves of its
// numbers swapped: a sum or a product of two numbers (or of two amounts), the
// common divisor or multiple of two numbers.
bool readEitherWay(const Question& question)
{
    const bool eitherOrder = question.operation == u'+' || question.operation == u'×'
        || question.family == Family::GreatestCommonDivisor || question.family == Family::LeastCommonMultiple;
    const std::set<Family> twoHalves = {Family::WholeAddition, Family::WholeMultiplication, Family::DecimalAddition,
                                        Family::DecimalMultiplication, Family::FractionAddition, Family::FractionMultiplication,
                                        Family::TimeArithmetic, Family::MoneyArithmetic, Family::GreatestCommonDivisor,
                                        Family::LeastCommonMultiple};
    return eitherOrder && twoHalves.count(question.family) && !question.operands.empty() && question.operands.size() % 2 == 0;
}

// The question with its halves in one order, as a pupil compares questions.
std::pair<Family, std::vector<ExactNumber>> asRead(const Question& question)
{
    std::vector<ExactNumber> numbers = question.operands;
    {
        const auto half = std::ptrdiff_t(numbers.size() / 2);
        std::vector<ExactNumber> first(numbers.begin(), numbers.begin() + half);
        std::vector<ExactNumber> second(numbers.begin() + half, numbers.end());
        if (second < first)
            std::swap(first, second);
        numbers = first;
        numbers.insert(numbers.end(), second.begin(), second.end());
    }
    return {question.family, numbers};
}

} // namespace

class PageRulesTest : public QObject {
    Q_OBJECT

private slots:
    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        for (int tab = 1; tab <= 7; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }

    // Ten different questions on every page: equal texts, or the same numbers
    // of a sum or product swapped, are one question asked twice.
    void noQuestionTwice_data() { tabs_data(); }
    void noQuestionTwice()
    {
        QFETCH(int, tab);
        for (const ExerciseType* type : typesOnTab(tab)) {
            for (const std::vector<Question>& page : pagesOf(*type)) {
                if (page.size() < 2)
                    continue;
                std::set<QString> texts;
                std::set<std::pair<Family, std::vector<ExactNumber>>> read;
                for (const Question& question : page) {
                    QVERIFY2(texts.insert(question.text).second, qPrintable(where(*type, question) + QStringLiteral(" twice")));
                    if (readEitherWay(question))
                        QVERIFY2(read.insert(asRead(question)).second,
                                 qPrintable(where(*type, question) + QStringLiteral(" beside its numbers swapped")));
                }
            }
        }
    }

    // 上午 is from 6时 to 12时 (before it, 凌晨); 下午 from 12时 to 18时 (after it, 晚上).
    void clockFacesInTheirHalfOfTheDay()
    {
        const std::pair<const char*, std::pair<int, int>> halves[] = {
            {"看表读时间（上午）", {6 * 60, 12 * 60}},
            {"看表读时间（下午）", {12 * 60, 18 * 60}},
        };
        for (const auto& [name, hours] : halves) {
            const ExerciseType& type = typeNamed(2, name);
            for (const std::vector<Question>& page : pagesOf(type, 100))
                for (const Question& question : page)
                    QVERIFY2(question.result >= ExactNumber(hours.first) && question.result < ExactNumber(hours.second),
                             qPrintable(where(type, question)));
        }
    }

    // The hardest levels within the sizes a pupil meets.
    void sizesAPupilMeets_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<long long>("most");
        QTest::newRow("seconds of 时转秒（较难）") << 2 << "时转秒（较难）" << 100'000LL;
        QTest::newRow("minutes of 分转时（较难）: two days") << 2 << "分转时（较难）" << 48 * 60LL;
        // The common denominator of two unit fractions.
        QTest::newRow("分子为1加法（较难）") << 5 << "分子为1加法（较难）" << 100LL;
        QTest::newRow("分子为1减法（较难）") << 5 << "分子为1减法（较难）" << 100LL;
    }
    void sizesAPupilMeets()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(long long, most);
        const ExerciseType& asked = typeNamed(tab, type.toUtf8().constData());
        for (const std::vector<Question>& page : pagesOf(asked, 100))
            for (const Question& question : page) {
                const long long size = question.operands.size() == 2 && !question.operands[0].isWhole()
                    ? std::lcm(question.operands[0].denominator(), question.operands[1].denominator())
                    : question.result.numerator();
                QVERIFY2(size <= most, qPrintable(where(asked, question)));
            }
    }

    // Every number shown and every answer within what the type's half-year
    // counts to: 一年级上 within 20, 一年级下 and 二年级上 within 100.
    void withinTheGradesNumbers_data()
    {
        QTest::addColumn<int>("tab");
        for (const int tab : {1, 4, 6})
            QTest::addRow("tab %d", tab) << tab;
    }
    void withinTheGradesNumbers()
    {
        QFETCH(int, tab);
        const std::map<QString, long long> countsTo = {{"一年级上", 20}, {"一年级下", 100}, {"二年级上", 100}};
        for (const ExerciseType* type : typesOnTab(tab)) {
            const auto most = countsTo.find(type->grade);
            if (most == countsTo.end())
                continue;
            for (const std::vector<Question>& page : pagesOf(*type))
                for (const Question& question : page) {
                    std::vector<long long> numbers = numbersIn(question.text);
                    numbers.push_back(question.result.numerator());
                    if (question.family == Family::ChainedOperations) {
                        // And every step on the way.
                        const std::vector<long long> shown = numbersIn(question.text);
                        const QStringList signs = question.text.split(QRegularExpression(QStringLiteral("[^-+]")), Qt::SkipEmptyParts);
                        long long value = shown.front();
                        for (std::size_t k = 1; k < shown.size(); ++k)
                            numbers.push_back(value += signs.value(qsizetype(k - 1)) == u"+" ? shown[k] : -shown[k]);
                    }
                    QVERIFY2(*std::max_element(numbers.begin(), numbers.end()) <= most->second,
                             qPrintable(type->grade + u' ' + where(*type, question)));
                }
        }
    }

    // 表内除法 belongs to 二年级下: 两位数除以一位数 asks for a quotient of two digits.
    void noTimesTableInTwoDigitDivision()
    {
        const ExerciseType& type = typeNamed(1, "两位数除以一位数");
        for (const std::vector<Question>& page : pagesOf(type, 100))
            for (const Question& question : page)
                QVERIFY2(question.result >= ExactNumber(10), qPrintable(where(type, question)));
    }

    // 四年级上 stops at 三位数乘两位数 and at two-digit divisors, and the decimals
    // of 五年级上 divide numbers below 10000 by those: a type shown by then
    // never multiplies two three-digit numbers nor divides by one.
    void writtenMethodsOfTheGrade_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<long long>("dividendBelow");
        QTest::newRow("whole numbers") << 1 << "四年级上" << 1'000'000LL;
        QTest::newRow("decimals") << 3 << "五年级上" << 10'000LL;
    }
    void writtenMethodsOfTheGrade()
    {
        QFETCH(int, tab);
        QFETCH(QString, grade);
        QFETCH(long long, dividendBelow);
        const ExactNumber hundred(100);
        for (const ExerciseType* type : typesOnTab(tab)) {
            if (TypeGrades::gradeIndex(type->grade) > TypeGrades::gradeIndex(grade))
                continue;
            for (const std::vector<Question>& page : pagesOf(*type, 10))
                for (const Question& question : page) {
                    if (question.operands.size() != 2)
                        continue;
                    const ExactNumber a = question.operands[0];
                    const ExactNumber b = question.operands[1];
                    if (question.operation == u'×')
                        QVERIFY2(a < hundred || b < hundred, qPrintable(type->grade + u' ' + where(*type, question)));
                    if (question.operation == u'÷')
                        QVERIFY2(b < hundred && a < ExactNumber(dividendBelow), qPrintable(type->grade + u' ' + where(*type, question)));
                }
        }
    }

    // No +0, −0, a − a, × 1 or ÷ 1, and no bracket that makes 1 before × or ÷,
    // but on the types of the numbers within 10 and the times table, where 0 and
    // 1 are taught: there once a page at most.
    void noFiller_data()
    {
        QTest::addColumn<int>("tab");
        for (const int tab : {1, 2, 3, 6})
            QTest::addRow("tab %d", tab) << tab;
    }
    void noFiller()
    {
        QFETCH(int, tab);
        const QStringList aboutZeroAndOne = {"10以内加法", "一位数加一位数", "10以内减法", "一位数减一位数", "一位数乘法", "直用乘法口诀除法"};
        static const QRegularExpression byOne(QStringLiteral("[×÷]\\s*1(?![0-9.])|(?<![0-9.])1\\s*×"));
        static const QRegularExpression bracket(QStringLiteral("[×÷]\\s*\\((\\d+) ([-+]) (\\d+)\\)|\\((\\d+) ([-+]) (\\d+)\\)\\s*[×÷]"));
        for (const ExerciseType* type : typesOnTab(tab)) {
            const int allowed = tab == 1 && aboutZeroAndOne.contains(type->name) ? 1 : 0;
            for (const std::vector<Question>& page : pagesOf(*type)) {
                int fillers = 0;
                for (const Question& question : page) {
                    bool filler = byOne.match(question.text).hasMatch();
                    const QRegularExpressionMatch inBrackets = bracket.match(question.text);
                    if (inBrackets.hasMatch()) {
                        const int at = inBrackets.captured(1).isEmpty() ? 4 : 1;
                        const long long left = inBrackets.captured(at).toLongLong();
                        const long long right = inBrackets.captured(at + 2).toLongLong();
                        filler = filler || (inBrackets.captured(at + 1) == u"+" ? left + right : left - right) == 1;
                    }
                    if (question.operands.size() == 2 && (question.operation == u'+' || question.operation == u'-'))
                        filler = filler || question.operands[1] == ExactNumber(0) || question.operands[0] == ExactNumber(0)
                            || (question.operation == u'-' && question.operands[0] == question.operands[1]);
                    fillers += filler;
                }
                QVERIFY2(fillers <= allowed, qPrintable(type->name + QStringLiteral(": ") + page.front().text));
            }
        }
    }

    // Every question of the 小数运算 tab has a decimal, shown or for its answer
    // (2 ÷ 5 = 0.4): 8.0 + 6.0 would read "8 + 6".
    void aDecimalInEveryDecimalQuestion()
    {
        for (const ExerciseType* type : typesOnTab(3))
            for (const std::vector<Question>& page : pagesOf(*type))
                for (const Question& question : page)
                    QVERIFY2(question.text.contains(u'.') || question.keys.value(0).contains(u'.'),
                             qPrintable(where(*type, question)));
    }

    // A harder level never asks word for word what an easier one of its family asks.
    void levelsAskDifferentQuestions_data() { tabs_data(); }
    void levelsAskDifferentQuestions()
    {
        QFETCH(int, tab);
        static const QRegularExpression levelWord(QStringLiteral("（(最简单|简单|容易|中等|较难|困难)）$|-(简单|较难)$"));
        std::map<QString, std::vector<const ExerciseType*>> ladders;
        for (const ExerciseType* type : typesOnTab(tab))
            if (levelWord.match(type->name).hasMatch())
                ladders[QString(type->name).remove(levelWord)].push_back(type);
        for (const auto& [family, types] : ladders) {
            std::map<QString, const ExerciseType*> asked;
            for (const ExerciseType* type : types)
                for (const std::vector<Question>& page : pagesOf(*type, 40))
                    for (const Question& question : page) {
                        const auto [at, isNew] = asked.emplace(question.text, type);
                        QVERIFY2(isNew || at->second == type,
                                 qPrintable(question.text + QStringLiteral(" on ") + at->second->name + QStringLiteral(" and ") + type->name));
                    }
        }
    }

    // 7元, 7小时 and 16时 as a textbook writes them, never "7元0角" or "16时0分".
    void amountsWithoutZeroUnits()
    {
        static const QRegularExpression zeroUnit(QStringLiteral("(?<![0-9])0(角|分)"));
        for (const ExerciseType* type : typesOnTab(2))
            for (const std::vector<Question>& page : pagesOf(*type))
                for (const Question& question : page)
                    QVERIFY2(!zeroUnit.match(question.text).hasMatch(), qPrintable(where(*type, question)));
    }

    // 分数转小数: an exact answer as its shortest decimal (0.5, not 0.50), a
    // rounded one with its two places; the rounding line only over a page that rounds.
    void fractionsAsDecimals()
    {
        for (const char* name : {"分数转小数（简单）", "分数转小数（中等）", "分数转小数（较难）"}) {
            const ExerciseType& type = typeNamed(5, name);
            bool rounds = false;
            for (const std::vector<Question>& page : pagesOf(type))
                for (const Question& question : page) {
                    const QString key = question.keys.value(0);
                    const bool exact = question.result * ExactNumber(100) == ExactNumber((question.result * ExactNumber(100)).numerator());
                    rounds = rounds || !exact;
                    if (exact)
                        QCOMPARE(key, question.result.decimalText());
                    else
                        QVERIFY2(key.section(u'.', 1).size() == 2, qPrintable(where(type, question) + u' ' + key));
                }
            QCOMPARE(type.look.roundingHint, rounds);
        }
    }

    // Numbers read as textbooks read them: 两千, never 二千.
    void readingsSayTwoThousand()
    {
        for (const ExerciseType* type : typesOnTab(7))
            for (const std::vector<Question>& page : pagesOf(*type))
                for (const Question& question : page)
                    QVERIFY2(!question.text.contains(QStringLiteral("二千")) && !question.keys.join(u' ').contains(QStringLiteral("二千")),
                             qPrintable(where(*type, question)));
    }
};

QTEST_GUILESS_MAIN(PageRulesTest)
#include "test_page_rules.moc"
