/*
 * Table-driven Qt tests of the answer checker. They cover normalizedAnswer, which tidies typed
 * text, and judge, which decides whether the filled boxes hold the right answer and, when they do
 * not, may name a likely cause. They also cover the JSON storage of a Question and the decimal
 * parsing of ExactNumber. The helpers in the anonymous namespace fill a Question the way each
 * answer kind needs, so each data row only states the question, what was typed and the expected
 * verdict. Each *_data slot adds rows whose columns the slot of the same stem fetches by name, and
 * QTest runs that slot once per row.
 */
#include "typed_answer.h"
#include "verdict.h"

#include <QTest>

// Question has to be registered as a metatype before it can be a QTest::addColumn column and come
// back through QFETCH.
Q_DECLARE_METATYPE(Question)

namespace {

// Every other helper builds on this one. It sets only family, kind, operands, result and keys. The
// other fields keep what a default Question holds until a caller overrides them.
Question asking(Family family, AnswerKind kind, std::vector<ExactNumber> operands, ExactNumber result, QStringList keys)
{
    Question question;
    question.family = family;
    question.kind = kind;
    question.operands = std::move(operands);
    question.result = result;
    question.keys = std::move(keys);
    return question;
}

Question whole(long long result)
{
    // Whole numbers get no operands, so no cause worked out from the operands can arise for these
    // rows. The only key is the decimal text of the result.
    return asking(Family::Other, AnswerKind::Whole, {}, result, {QString::number(result)});
}

Question clockFace(int hour, int minute)
{
    // The result is minutes since midnight and the minute in the key is zero-padded. clockFace(8,
    // 5) gives result 485 and key "8:05", and clockFace(15, 5) gives 905 and keeps the 24-hour
    // hour in "15:05".
    return asking(Family::ClockReading, AnswerKind::ClockTime, {}, hour * 60 + minute,
                  {QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'))});
}

Question twoUnits(Family family, std::vector<ExactNumber> operands, char16_t operation, long long result, int base,
                  QStringList units)
{
    // The result is split into the larger and smaller unit by integer division and remainder by
    // base. For example, 185 at base 60 gives the keys "3" and "5".
    Question question = asking(family, AnswerKind::TwoBoxes, std::move(operands), result,
                               {QString::number(result / base), QString::number(result % base)});
    // Rows that convert rather than add or subtract pass 0 as the operation. The base and the unit
    // labels are stored beside it for the checks that read them.
    question.operation = operation;
    question.perLargerUnit = base;
    question.units = std::move(units);
    return question;
}

Question fraction(Family family, std::vector<ExactNumber> operands, ExactNumber result)
{
    // The two keys are the numerator and denominator of the result, in that order, one per box.
    return asking(family, AnswerKind::Fraction, std::move(operands), result,
                  {QString::number(result.numerator()), QString::number(result.denominator())});
}

Question decimal(Family family, const char* key, std::vector<ExactNumber> operands = {})
{
    // The key keeps the text exactly as written, so "3.0" keeps its trailing zero, while the
    // result is the value parsed from that text. Every literal the rows pass is a plain numeral
    // that fromDecimalText accepts, so the dereference has a value.
    const QString text = QString::fromLatin1(key);
    return asking(family, AnswerKind::Decimal, std::move(operands), *ExactNumber::fromDecimalText(text), {text});
}

Question wholeArithmetic(Family family, long long a, long long b, long long result)
{
    // Both operands are stored because the cause rows recognise errors worked out from them. For
    // example, 47 and 38 with result 85.
    return asking(family, AnswerKind::Whole, {a, b}, result, {QString::number(result)});
}

Question inOneUnit(Family family, std::vector<ExactNumber> operands, long long result, const char* unit)
{
    // A single answer box with a unit label that the typed answer may repeat, as in "363分" for
    // result 363.
    Question question = asking(family, AnswerKind::Whole, std::move(operands), result, {QString::number(result)});
    question.units = {QString::fromUtf8(unit)};
    return question;
}

Question words(Family family, const QString& key)
{
    // Text answers are compared by their key alone, so the result is left at 0.
    return asking(family, AnswerKind::Text, {}, 0, {key});
}

// One box unless a second string is given. boxes("2", "") therefore yields two boxes with the
// second one empty, which is not the same as a single box.
QStringList boxes(const char* first, const char* second = nullptr)
{
    QStringList typed{QString::fromUtf8(first)};
    if (second)
        typed << QString::fromUtf8(second);
    return typed;
}

} // namespace

// How a typed answer is held against its question, and the likely cause of a
// wrong one.
class MarkingTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs raw typed text with what normalizedAnswer should return. Blanks are trimmed,
    // full-width forms fold to their ASCII counterparts, and the ideographic full stop becomes a
    // point only between digits.
    void tidying_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tidied");
        QTest::newRow("blanks a pupil cannot see") << " 11\t" << "11";
        QTest::newRow("ideographic space") << "\u300016" << "16";
        QTest::newRow("full-width digits") << "１６" << "16";
        QTest::newRow("full-width colon, point, slash, minus, equals") << "７：０５．／－＝" << "7:05./-=";
        QTest::newRow("full-width letter") << "ｘ" << "x";
        // Nothing follows this full stop, so it stays as typed. The next row shows the same mark
        // between 4 and 7 becoming a point.
        QTest::newRow("ideographic full stop stays") << "12。" << "12。";
        QTest::newRow("ideographic full stop between digits is the point") << "4。7" << "4.7";
        // Chinese numerals are not turned into digits, so text answers reach judge with them
        // intact.
        QTest::newRow("Chinese numerals stay") << "三万零五百" << "三万零五百";
    }
    void tidying()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tidied);
        QCOMPARE(normalizedAnswer(typed), tidied);
    }

    // Every kind of answer with the forms a teacher accepts and the ones she does not.
    void answerForms_data()
    {
        QTest::addColumn<Question>("question");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("right");
        // A non-empty cause is matched by containment. An empty cause cell asserts that no cause
        // is offered at all.
        QTest::addColumn<QString>("cause");

        // One question with many spellings, all for result 515. The accepted forms include a
        // full-width colon, a zero-padded hour, the written forms with 时 or 点 and 分, and blanks
        // around the colon.
        const Question eightThirtyFive = clockFace(8, 35);
        for (const char* form : {"8:35", "8：35", "08:35", "8时35分", "8点35分", "8点35", " 8 : 35 "})
            QTest::addRow("clock time written %s", form) << eightThirtyFive << boxes(form) << true << "";
        // Each of these is wrong with no cause: a point or no separator, a one-digit minute, the
        // hour from the other half of the day, a missing minute when the time is not on the hour,
        // a different minute word, and an empty box.
        for (const char* form : {"8.35", "835", "8:3", "20:35", "8时", "8：35分钟", ""})
            QTest::addRow("clock time refused: %s", form) << eightThirtyFive << boxes(form) << false << "";
        // The key here is "8:00", yet the hour alone with 时, or with 点整, is accepted, and 时半
        // counts as 30 minutes.
        QTest::newRow("a full hour as 8时") << clockFace(8, 0) << boxes("8时") << true << "";
        QTest::newRow("a full hour as 8点整") << clockFace(8, 0) << boxes("8点整") << true << "";
        QTest::newRow("half past as 8时半") << clockFace(8, 30) << boxes("8时半") << true << "";
        const Question afternoon = clockFace(15, 5);
        // For result 905, both the 24-hour form and the 12-hour form after 下午 are accepted, with
        // or without a blank after 下午.
        for (const char* form : {"15:05", "15时5分", "下午3:05", "下午3时5分", "下午 3点05分"})
            QTest::addRow("afternoon written %s", form) << afternoon << boxes(form) << true << "";
        // The bare 12-hour reading and the 上午 reading are wrong, and their cause must mention the
        // 24-hour clock. 下午 in front of a 24-hour hour is wrong with no cause.
        QTest::newRow("afternoon read on the 12-hour clock") << afternoon << boxes("3:05") << false << "24时计时法";
        QTest::newRow("afternoon as a morning time") << afternoon << boxes("上午3:05") << false << "24时计时法";
        QTest::newRow("下午 with a 24-hour hour") << afternoon << boxes("下午15:05") << false << "";

        QTest::newRow("whole number") << whole(3) << boxes("3") << true << "";
        QTest::newRow("whole number with a leading zero") << whole(3) << boxes("03") << true << "";
        // A whole result typed with a point is refused even when the value is equal. Only an equal
        // value earns the cause about the point, so 8.0 against 7 gets none.
        QTest::newRow("whole number as a decimal") << whole(16) << boxes("16.0") << false << "整数不用写小数点";
        QTest::newRow("whole number with two zero decimals") << whole(7) << boxes("7.00") << false << "整数不用写小数点";
        QTest::newRow("another number with a point") << whole(7) << boxes("8.0") << false << "";
        // A comma, even a full-width one, and a leading sign are refused outright.
        QTest::newRow("whole number with a comma") << whole(81) << boxes("8，1") << false << "";
        QTest::newRow("whole number with a sign") << whole(3) << boxes("+3") << false << "";
        // A box of ten thousand digits must come back as wrong with no cause. This checks that
        // judge copes with input far longer than any key.
        QTest::newRow("whole number of ten thousand digits") << whole(9) << QStringList{QString(10000, u'9')} << false << "";

        // 185 minutes as 3 hours and 5 minutes. Leading zeros in either box are accepted.
        const Question threeHoursFive = twoUnits(Family::TimeConversion, {185}, 0, 185, 60, {"小时", "分"});
        QTest::newRow("two boxes") << threeHoursFive << boxes("3", "5") << true << "";
        QTest::newRow("two boxes with leading zeros") << threeHoursFive << boxes("03", "05") << true << "";
        // 2 and 65 together equal 185, but the second box is not below its base of 60, so the
        // answer is refused.
        QTest::newRow("two boxes, the second over its base") << threeHoursFive << boxes("2", "65") << false << "";
        // An empty second box is refused even when the smaller unit is 0. Here the question is 120
        // minutes, with keys "2" and "0".
        QTest::newRow("two boxes, the second empty") << twoUnits(Family::TimeConversion, {120}, 0, 120, 60, {"小时", "分"})
                                                     << boxes("2", "") << false << "";

        // An equation answer may be the bare value or x assigned that value, with x in either case
        // and full-width letter, sign or digits. The operands 4 and 52 play no part in these rows.
        const Question solution = asking(Family::Equation, AnswerKind::Equation, {4, 52}, 48, {"48"});
        for (const char* form : {"48", "x=48", "x＝48", "X=48", "x = 48", "ｘ＝４８"})
            QTest::addRow("equation solved as %s", form) << solution << boxes(form) << true << "";
        // Only the letter x is accepted. A point on a whole solution gets the same cause as on a
        // plain whole number.
        QTest::newRow("equation with another letter") << solution << boxes("y=48") << false << "";
        QTest::newRow("equation solved with a point") << solution << boxes("x=48.0") << false << "整数不用写小数点";
        // A proportion uses the Equation kind, so the same forms are accepted for it.
        Question proportion = asking(Family::Proportion, AnswerKind::Equation, {3, 4, 12}, 16, {"16"});
        for (const char* form : {"16", "x=16", "x = 16", "X=16", "x＝16"})
            QTest::addRow("proportion solved as %s", form) << proportion << boxes(form) << true << "";
        QTest::newRow("equation with another value") << solution << boxes("x=47") << false << "";

        // 2/3 has to be typed in lowest terms. The equal but unreduced 4/6 gets the 约分 cause,
        // while a different value gets none.
        const Question twoThirds = fraction(Family::FractionAddition, {ExactNumber(1, 3), ExactNumber(1, 3)}, ExactNumber(2, 3));
        QTest::newRow("fraction in lowest terms") << twoThirds << boxes("2", "3") << true << "";
        QTest::newRow("fraction not in lowest terms") << twoThirds << boxes("4", "6") << false << "约分";
        QTest::newRow("fraction of another value") << twoThirds << boxes("2", "5") << false << "";
        // A decimal typed into the first box of a fraction question is refused, even though 0.5
        // equals the result.
        QTest::newRow("fraction as a decimal") << fraction(Family::FractionAddition, {ExactNumber(1, 4), ExactNumber(1, 4)}, ExactNumber(1, 2))
                                               << boxes("0.5", "") << false << "";
        // For a whole result of 2, the number alone in the first box or 2 over 1 is accepted. 4
        // over 2 counts as unreduced, and a zero denominator is refused with no cause.
        const Question two = fraction(Family::FractionAddition, {ExactNumber(3, 2), ExactNumber(1, 2)}, 2);
        QTest::newRow("whole result alone") << two << boxes("2", "") << true << "";
        QTest::newRow("whole result over 1") << two << boxes("2", "1") << true << "";
        QTest::newRow("whole result not reduced") << two << boxes("4", "2") << false << "约分";
        QTest::newRow("fraction over 0") << two << boxes("2", "0") << false << "";

        // For key "3.0", equal values are accepted with any number of trailing zeros, full-width
        // digits and point, leading zeros, or the ideographic stop between digits.
        const Question threePointZero = decimal(Family::DecimalSubtraction, "3.0");
        for (const char* form : {"3", "3.0", "3.00", "３．０"})
            QTest::addRow("decimal written %s", form) << threePointZero << boxes(form) << true << "";
        for (const char* form : {"03", "03.0", "3。0"})
            QTest::addRow("decimal written %s", form) << threePointZero << boxes(form) << true << "";
        // Refused: a point with nothing after or before it, a comma, an exponent, a sign, and a
        // trailing ideographic stop, which tidying leaves unchanged.
        for (const char* form : {"3.", ".3", "3,0", "3e0", "-3", "3。"})
            QTest::addRow("decimal refused: %s", form) << threePointZero << boxes(form) << false << "";
        QTest::newRow("a leading zero on a decimal as on a whole number") << decimal(Family::DecimalAddition, "7.4") << boxes("07.4") << true << "";
        QTest::newRow("a leading zero on a whole number") << whole(94) << boxes("094") << true << "";
        QTest::newRow("the full stop of an input method as the point") << decimal(Family::DecimalAddition, "4.7") << boxes("4。7") << true << "";
        QTest::newRow("decimal without its whole part") << decimal(Family::DecimalAddition, "0.8") << boxes(".8") << false << "";
        // A fraction written with a slash is not read as the decimal 0.5.
        QTest::newRow("a fraction where a decimal is asked") << decimal(Family::FractionToDecimal, "0.5") << boxes("1/2") << false << "";
        // The key from decimal() is kept but the kind changes, so 0.330 is refused for its third
        // place even though its value is 0.33.
        Question rounded = decimal(Family::FractionToDecimal, "0.33");
        rounded.kind = AnswerKind::DecimalTwoPlaces;
        QTest::newRow("two places") << rounded << boxes("0.33") << true << "";
        QTest::newRow("more than two places") << rounded << boxes("0.330") << false << "";

        // Text answers are compared after trimming. The rows accept 二 for 两 before 千 and 万, and
        // refuse 两 before 十.
        QTest::newRow("text exactly") << words(Family::ReadingNumbers, "三万零五百") << boxes(" 三万零五百 ") << true << "";
        for (const char* form : {"两千零四十三", "二千零四十三"})
            QTest::addRow("reading with %s", form) << words(Family::ReadingNumbers, "两千零四十三") << boxes(form) << true << "";
        QTest::newRow("reading 两万零八") << words(Family::ReadingNumbers, "两万零八") << boxes("二万零八") << true << "";
        QTest::newRow("reading with 两 in the 万 level") << words(Family::ReadingNumbers, "四百二十八万两千六百九十")
                                                        << boxes("四百二十八万二千六百九十") << true << "";
        QTest::newRow("两 in the wrong place") << words(Family::ReadingNumbers, "二十二") << boxes("两十二") << false << "";

        // 晚上 works like 下午. With a 12-hour hour it gives 19:25; with the 24-hour hour 19 it is
        // refused.
        QTest::newRow("evening time") << clockFace(19, 25) << boxes("晚上7:25") << true << "";
        QTest::newRow("evening time in words") << clockFace(19, 25) << boxes("晚上7时25分") << true << "";
        QTest::newRow("evening with a 24-hour hour") << clockFace(19, 25) << boxes("晚上19:25") << false << "";

        // For result 363 in the unit 分, the number may be followed by that unit, with or without a
        // blank. Another unit is refused with a cause naming the expected one, and the unit alone
        // is refused with no cause.
        const Question minutes = inOneUnit(Family::TimeConversion, {6, 3}, 363, "分");
        QTest::newRow("the box's unit typed after the number") << minutes << boxes("363分") << true << "";
        QTest::newRow("the box's unit after a blank") << minutes << boxes("363 分") << true << "";
        QTest::newRow("another unit typed") << minutes << boxes("363秒") << false << "括号后面的单位是“分”";
        QTest::newRow("the unit alone") << minutes << boxes("分") << false << "";
        // The unit check takes any label, here 倍 after 11.
        QTest::newRow("a ratio with 倍") << inOneUnit(Family::TimeArithmetic, {5, 30, 0, 30}, 11, "倍") << boxes("11倍") << true << "";
        // Each of the two boxes may carry its own unit label.
        QTest::newRow("two boxes with their units") << threeHoursFive << boxes("3小时", "5分") << true << "";
        // This question sets no units. The only unit label is at the end of its last piece, and
        // the rows expect 元 to be accepted while 角 is refused with a cause naming 元.
        Question interest = decimal(Family::Interest, "15.4");
        interest.kind = AnswerKind::DecimalTwoPlaces;
        interest.pieces = QStringList{QStringLiteral("小明把1000 元……利息（"), QStringLiteral("）元")};
        QTest::newRow("yuan after the interest") << interest << boxes("15.4元") << true << "";
        QTest::newRow("jiao after the interest") << interest << boxes("15.4角") << false << "括号后面的单位是“元”";
        // An empty key never matches, so an empty box against it is wrong with no cause.
        QTest::newRow("a question without a key") << asking(Family::Other, AnswerKind::Text, {}, 0, {""}) << boxes("") << false << "";
    }
    void answerForms()
    {
        QFETCH(Question, question);
        QFETCH(QStringList, typed);
        QFETCH(bool, right);
        QFETCH(QString, cause);
        // The boxes go to judge exactly as typed. The full-width rows above show that tidying
        // happens inside it.
        const Verdict verdict = judge(question, typed);
        QCOMPARE(verdict.right, right);
        // An empty cause column demands a null or empty cause, not just one that contains nothing
        // surprising.
        if (cause.isEmpty())
            QCOMPARE(verdict.cause, QString());
        else
            QVERIFY2(verdict.cause.contains(cause), qPrintable(verdict.cause));
    }

    // The known errors of each family, and near misses that must get no cause.
    void causes_data()
    {
        // Every row here is a wrong answer. causes() asserts that before it looks at the cause.
        QTest::addColumn<Question>("question");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("keyWord"); // empty: no cause at all

        // 47 + 38 = 85. Dropping the carry out of 7 + 8 = 15 gives 75, while 84 is off by one and
        // earns no cause.
        const Question sum = wholeArithmetic(Family::WholeAddition, 47, 38, 85);
        QTest::newRow("addition: the carry forgotten") << sum << boxes("75") << "进位";
        QTest::newRow("addition: a slip") << sum << boxes("84") << "";
        // 98 + 86 = 184 has two carries. 74 drops both, 84 drops the carry into the hundreds, and
        // 174 drops the carry into the tens. 185 looks close but gets no cause.
        const Question hundreds = wholeArithmetic(Family::WholeAddition, 98, 86, 184);
        QTest::newRow("addition: no carry at all") << hundreds << boxes("74") << "进位";
        QTest::newRow("addition: the last carry forgotten") << hundreds << boxes("84") << "进位";
        QTest::newRow("addition: the first carry forgotten") << hundreds << boxes("174") << "进位";
        QTest::newRow("addition: the sum of the digits") << hundreds << boxes("185") << "";

        // 52 − 38 = 14. 26 takes 2 from 8 in the ones, and 24 borrows for the ones but leaves the
        // tens at 5. Both earn the 退位 cause, while 13 is a slip.
        const Question difference = wholeArithmetic(Family::WholeSubtraction, 52, 38, 14);
        QTest::newRow("subtraction: smaller digit from larger") << difference << boxes("26") << "退位";
        QTest::newRow("subtraction: borrowed, not taken off") << difference << boxes("24") << "退位";
        QTest::newRow("subtraction: a slip") << difference << boxes("13") << "";
        // 503 − 267 = 236. The row expects 344 to be put down to a borrow across the zero in the
        // tens.
        QTest::newRow("subtraction: borrowing across a zero") << wholeArithmetic(Family::WholeSubtraction, 503, 267, 236)
                                                              << boxes("344") << "退位";

        // 7 × 8 = 56. 48 is 6 × 8 and 63 is 7 × 9, neighbouring lines of the table, while 57 gets
        // no cause.
        const Question product = wholeArithmetic(Family::WholeMultiplication, 7, 8, 56);
        QTest::newRow("times table: the row before") << product << boxes("48") << "口诀";
        QTest::newRow("times table: the row after") << product << boxes("63") << "口诀";
        QTest::newRow("times table: a slip") << product << boxes("57") << "";
        // For 56 ÷ 8 = 7, the neighbour 6 earns the table cause, but 4, further away, does not.
        QTest::newRow("times table backwards") << wholeArithmetic(Family::WholeDivision, 56, 8, 7) << boxes("6") << "口诀";
        QTest::newRow("times table backwards: far off") << wholeArithmetic(Family::WholeDivision, 56, 8, 7) << boxes("4") << "";

        // 23 × 40 = 920. A zero dropped (92) or added (9200) is a place-value error, while 930 is
        // a slip.
        const Question tens = wholeArithmetic(Family::WholeMultiplication, 23, 40, 920);
        QTest::newRow("place value: a zero too few") << tens << boxes("92") << "数位";
        QTest::newRow("place value: a zero too many") << tens << boxes("9200") << "数位";
        QTest::newRow("place value: a slip") << tens << boxes("930") << "";
        // 345 + 23 with 23 moved one column left adds up to 345 + 230 = 575.
        QTest::newRow("place value: columns not lined up") << wholeArithmetic(Family::WholeAddition, 345, 23, 368)
                                                           << boxes("575") << "数位";
        // 1.2 × 0.3 = 0.36. Moving the point one place gives 3.6 and dropping it gives 36, while
        // 0.35 is a slip.
        const Question decimalProduct = decimal(Family::DecimalMultiplication, "0.36", {ExactNumber(6, 5), ExactNumber(3, 10)});
        QTest::newRow("decimal point one place off") << decimalProduct << boxes("3.6") << "小数点";
        QTest::newRow("decimal point left out") << decimalProduct << boxes("36") << "小数点";
        QTest::newRow("decimal: a slip") << decimalProduct << boxes("0.35") << "";

        // 2 hours 15 minutes is 135 minutes. 215 treats an hour as 100 minutes, and 136 gets no
        // cause.
        QTest::newRow("hours as 100 minutes") << inOneUnit(Family::TimeConversion, {2, 15}, 135, "分") << boxes("215") << "1小时=60分";
        QTest::newRow("hours to minutes: a slip") << inOneUnit(Family::TimeConversion, {2, 15}, 135, "分") << boxes("136") << "";
        // 1:05:07 is 3907 seconds. The row expects 4107 to be put down to taking a minute as 100
        // seconds.
        QTest::newRow("minutes as 100 seconds") << inOneUnit(Family::TimeConversion, {1, 5, 7}, 3907, "秒") << boxes("4107") << "1分=60秒";
        // 135 split by 100 gives 1 and 35. The rule named in the cause follows the units of the
        // boxes: hours and minutes here, minutes and seconds in the next row.
        QTest::newRow("minutes to hours by 100") << twoUnits(Family::TimeConversion, {135}, 0, 135, 60, {"小时", "分"})
                                                 << boxes("1", "35") << "1小时=60分";
        QTest::newRow("seconds to minutes by 100") << twoUnits(Family::TimeConversion, {135}, 0, 135, 60, {"分", "秒"})
                                                   << boxes("1", "35") << "1分=60秒";
        // 2:50 + 1:30 is 260 minutes. Adding each unit on its own gives 3 and 80, with the 80
        // minutes never carried into an hour.
        QTest::newRow("durations: minutes over 60 not carried")
            << twoUnits(Family::TimeArithmetic, {2, 50, 1, 30}, u'+', 260, 60, {"小时", "分"}) << boxes("3", "80") << "1小时=60分";
        // 5:10 − 2:40 is 150 minutes. Borrowing an hour as 100 minutes gives 110 − 40 = 70 minutes
        // with 2 hours.
        QTest::newRow("durations: an hour borrowed as 100 minutes")
            << twoUnits(Family::TimeArithmetic, {5, 10, 2, 40}, u'-', 150, 60, {"小时", "分"}) << boxes("2", "70") << "1小时=60分";
        // 4 hours 21 minutes is one minute off and gets no cause.
        QTest::newRow("durations: a slip") << twoUnits(Family::TimeArithmetic, {2, 50, 1, 30}, u'+', 260, 60, {"小时", "分"})
                                           << boxes("4", "21") << "";
        // From 10:29 to 14:58 is 269 minutes. 429 is 1458 − 1029, the two times subtracted as
        // plain numbers.
        QTest::newRow("interval counted in hundreds") << inOneUnit(Family::TimeInterval, {10, 29, 14, 58}, 269, "分")
                                                      << boxes("429") << "1小时=60分";
        // 3 yuan 5 jiao is 35 jiao. 305 takes a yuan as 100 jiao.
        QTest::newRow("yuan as 100 jiao") << inOneUnit(Family::MoneyConversion, {3, 5}, 35, "角") << boxes("305") << "1元=10角";
        // 3.5 + 2.8 yuan is 63 jiao. The boxes 5 and 13 leave the 13 jiao uncarried.
        QTest::newRow("jiao over 10 not carried")
            << twoUnits(Family::MoneyArithmetic, {3, 5, 2, 8}, u'+', 63, 10, {"元", "角"}) << boxes("5", "13") << "1元=10角";

        // 1/2 + 1/3 = 5/6. Adding the numerators and adding the denominators gives 2/5, while 5/7
        // gets no cause.
        const Question fractionSum = fraction(Family::FractionAddition, {ExactNumber(1, 2), ExactNumber(1, 3)}, ExactNumber(5, 6));
        QTest::newRow("fractions: numerators and denominators added") << fractionSum << boxes("2", "5") << "通分";
        QTest::newRow("fractions: a slip") << fractionSum << boxes("5", "7") << "";
        // 1/5 + 2/5 = 3/5. Adding the equal denominators as well gives 3/10.
        QTest::newRow("fractions of one denominator: denominators added")
            << fraction(Family::FractionAddition, {ExactNumber(1, 5), ExactNumber(2, 5)}, ExactNumber(3, 5)) << boxes("3", "10") << "通分";
        // 1/2 ÷ 1/3 = 3/2. Multiplying straight across instead gives 1/6.
        QTest::newRow("fraction division without the reciprocal")
            << fraction(Family::FractionDivision, {ExactNumber(1, 2), ExactNumber(1, 3)}, ExactNumber(3, 2)) << boxes("1", "6") << "倒数";

        // For 4 and 6, the divisor 2 and the multiple 12 are each taken for the other's error. 24,
        // the product, is also put down to the multiple.
        const Question divisor = wholeArithmetic(Family::GreatestCommonDivisor, 4, 6, 2);
        QTest::newRow("greatest common divisor answered with the multiple") << divisor << boxes("12") << "最大公因数";
        QTest::newRow("greatest common divisor: a slip") << divisor << boxes("3") << "";
        const Question multiple = wholeArithmetic(Family::LeastCommonMultiple, 4, 6, 12);
        QTest::newRow("least common multiple answered with the divisor") << multiple << boxes("2") << "最小公倍数";
        QTest::newRow("least common multiple answered with the product") << multiple << boxes("24") << "最小公倍数";

        // When reading and writing numbers, a dropped or extra zero gets the 零 cause, while a
        // different digit gets none. For 30500, 3500 drops a zero and 300500 adds one.
        QTest::newRow("reading: a zero left out") << words(Family::ReadingNumbers, "三万零五百") << boxes("三万五百") << "零";
        QTest::newRow("reading: a zero too many") << words(Family::ReadingNumbers, "三万五千") << boxes("三万五千零") << "零";
        QTest::newRow("reading: another number") << words(Family::ReadingNumbers, "三万零五百") << boxes("三万零六百") << "";
        QTest::newRow("writing: a zero left out") << words(Family::WritingNumbers, "30500") << boxes("3500") << "零";
        QTest::newRow("writing: a zero too many") << words(Family::WritingNumbers, "30500") << boxes("300500") << "零";

        // The classic errors, each named only for the answer it gives.
        QTest::newRow("times table: two lines mixed up") << product << boxes("54") << "口诀记混";
        // 6 × 7 = 42, and 40 is 5 × 8 from another line; this row and 54 for 7 × 8 get the
        // mixed-up cause. 10 for 3 × 4 gets none.
        QTest::newRow("times table: 五八 for 六七") << wholeArithmetic(Family::WholeMultiplication, 6, 7, 42) << boxes("40") << "口诀记混";
        QTest::newRow("times table: small products near each other") << wholeArithmetic(Family::WholeMultiplication, 3, 4, 12)
                                                                    << boxes("10") << "";
        // 15 × 3 = 45. Dropping the carry of 1 from 5 × 3 = 15 gives 35, while 46 is a slip.
        QTest::newRow("multiplication: the carry forgotten") << wholeArithmetic(Family::WholeMultiplication, 15, 3, 45)
                                                             << boxes("35") << "进位";
        QTest::newRow("multiplication: a slip") << wholeArithmetic(Family::WholeMultiplication, 15, 3, 45) << boxes("46") << "";
        // 78 + 67 = 145. Writing the column sums 13 and 15 side by side gives 1315.
        QTest::newRow("addition: column sums side by side") << wholeArithmetic(Family::WholeAddition, 78, 67, 145)
                                                            << boxes("1315") << "进位";
        // 24 ÷ 3 answered 72 = 24 × 3, and 24 × 3 answered 8 = 24 ÷ 3. Each cause names the
        // operation that was asked for.
        QTest::newRow("division answered by multiplying") << wholeArithmetic(Family::WholeDivision, 24, 3, 8) << boxes("72") << "除法";
        QTest::newRow("multiplication answered by dividing") << wholeArithmetic(Family::WholeMultiplication, 24, 3, 72)
                                                             << boxes("8") << "乘法";
        // 34 + 2.1 = 36.1. Lining up the last digits instead of the points adds 3.4 + 2.1 = 5.5.
        QTest::newRow("decimals lined up at their ends") << decimal(Family::DecimalAddition, "36.1", {34, ExactNumber(21, 10)})
                                                         << boxes("5.5") << "小数点要对齐";
        QTest::newRow("decimals lined up: a slip") << decimal(Family::DecimalAddition, "36.1", {34, ExactNumber(21, 10)})
                                                   << boxes("5.6") << "";
        // 2/3 to two places is 0.67, and cutting it off gives 0.66. For 1/3, cutting and rounding
        // both give 0.33, so 0.32 cannot be put down to cutting.
        Question twoThirdsRounded = asking(Family::FractionToDecimal, AnswerKind::Text, {ExactNumber(2, 3)}, ExactNumber(2, 3), {"0.67"});
        QTest::newRow("two decimals cut, not rounded") << twoThirdsRounded << boxes("0.66") << "四舍五入";
        QTest::newRow("rounded: a slip") << twoThirdsRounded << boxes("0.68") << "";
        QTest::newRow("a third cut is rounded too: no cause")
            << asking(Family::FractionToDecimal, AnswerKind::Text, {ExactNumber(1, 3)}, ExactNumber(1, 3), {"0.33"}) << boxes("0.32") << "";
        // Both questions have the same operands, so only their pieces show the written order. 1 +
        // 2 × 5 = 11 worked left to right gives 15, and the bracketed form reverses this, with 11
        // given for 15.
        Question mixed = asking(Family::MixedOperations, AnswerKind::Whole, {1, 2, 5}, 11, {"11"});
        mixed.pieces = QStringList{QStringLiteral(" 1 + 2 × 5 = ("), QStringLiteral(")")};
        QTest::newRow("worked from left to right") << mixed << boxes("15") << "先算乘除";
        QTest::newRow("mixed operations: a slip") << mixed << boxes("12") << "";
        Question bracketed = asking(Family::MixedOperations, AnswerKind::Whole, {1, 2, 5}, 15, {"15"});
        bracketed.pieces = QStringList{QStringLiteral(" (1 + 2) × 5 = ("), QStringLiteral(")")};
        QTest::newRow("brackets left aside") << bracketed << boxes("11") << "括号";
        // Only the pieces describe 58 ÷ 7, whose remainder is 2 and quotient 8. The operands are
        // empty.
        Question remainder = asking(Family::NumberSense, AnswerKind::Whole, {}, 2, {"2"});
        remainder.pieces = QStringList{QStringLiteral("58 ÷ 7 的余数是（"), QStringLiteral("）")};
        QTest::newRow("the quotient for the remainder") << remainder << boxes("8") << "余数";
        QTest::newRow("remainder: a slip") << remainder << boxes("3") << "";
        // 1000 at a rate of 0.36 percent for 6 months is 1000 × 0.0036 × 6 ÷ 12 = 1.8. Leaving out
        // the division by 12 gives 21.6.
        Question months = asking(Family::Interest, AnswerKind::DecimalTwoPlaces, {1000, ExactNumber(36, 100), 6},
                                 ExactNumber(180, 100), {"1.8"});
        QTest::newRow("interest: months taken as years") << months << boxes("21.6") << "除以12";
        QTest::newRow("interest: a slip") << months << boxes("1.9") << "";
        // 1/3 + 1/2 with the numerators added over the product of the denominators gives 2/6.
        QTest::newRow("fractions: numerators added, denominators multiplied")
            << fraction(Family::FractionAddition, {ExactNumber(1, 3), ExactNumber(1, 2)}, ExactNumber(5, 6)) << boxes("2", "6") << "通分";
        // At 2:45 the hour hand is close to 3, so 3:45 gets the hour-hand cause. At 2:15 it is
        // not, so 3:15 gets none.
        QTest::newRow("clock: the hour one too many") << clockFace(2, 45) << boxes("3:45") << "时针";
        QTest::newRow("clock: an hour too many before the half hour") << clockFace(2, 15) << boxes("3:15") << "";
        // At 1:15 the minute hand points at 3 and the hour hand near 1. Swapping them reads 3:05,
        // and 13:15 is read as 15:05 the same way.
        QTest::newRow("clock: the hands swapped") << clockFace(1, 15) << boxes("3:05") << "分针";
        QTest::newRow("clock: afternoon hands swapped") << clockFace(13, 15) << boxes("15:05") << "分针";
        QTest::newRow("clock: a slip") << clockFace(1, 15) << boxes("1:20") << "";

        // With operands 4 and 71 the solution is 67 = 71 − 4. 75 = 71 + 4 applies the inverse the
        // wrong way, while 68 is a slip.
        const Question equation = asking(Family::Equation, AnswerKind::Equation, {4, 71}, 67, {"67"});
        QTest::newRow("equation: the inverse the wrong way") << equation << boxes("75") << "等式";
        QTest::newRow("equation: a slip") << equation << boxes("68") << "";
    }
    void causes()
    {
        QFETCH(Question, question);
        QFETCH(QStringList, typed);
        QFETCH(QString, keyWord);
        const Verdict verdict = judge(question, typed);
        // Every row must be judged wrong, so a row that judge accepts fails here before its cause
        // is checked.
        QVERIFY(!verdict.right);
        if (keyWord.isEmpty())
            QVERIFY2(verdict.cause.isEmpty(), qPrintable(verdict.cause));
        else
            QVERIFY2(verdict.cause.contains(keyWord), qPrintable(verdict.cause));
    }

    // A right answer never gets a cause, whatever family it belongs to.
    void rightAnswersHaveNoCause()
    {
        // Each question is given its own keys as the typed boxes. Two of them have causes for
        // wrong answers, and one is a two-box duration.
        for (const Question& question :
             {wholeArithmetic(Family::WholeAddition, 47, 38, 85), wholeArithmetic(Family::WholeMultiplication, 7, 8, 56),
              twoUnits(Family::TimeArithmetic, {2, 50, 1, 30}, u'+', 260, 60, {"小时", "分"})}) {
            const Verdict verdict = judge(question, question.keys);
            QVERIFY(verdict.right);
            QVERIFY(verdict.cause.isEmpty());
        }
    }

    // A stored question reads back as the same question.
    void questionsAsStoredValues()
    {
        // The question is filled beyond what the helpers set, with pieces, text and a negative
        // fraction operand. The round trip therefore covers more than the default values.
        Question question = twoUnits(Family::TimeArithmetic, {2, 50, 1, 30}, u'+', 260, 60, {"小时", "分"});
        question.pieces = QStringList{"2小时50分 + 1小时30分 =（", "）小时（", "）分"};
        question.text = "2小时50分 + 1小时30分 =（ ）小时（ ）分";
        question.operands.push_back(ExactNumber(-7, 4));
        const QString stored = question.toJsonText();
        // Reading the text back must give an equal Question, and writing that again must give the
        // same text, so the stored form does not drift.
        QCOMPARE(Question::fromJsonText(stored), std::optional<Question>(question));
        QCOMPARE(Question::fromJsonText(stored)->toJsonText(), stored);
        // An unknown family, text that is not JSON, and a result with a zero denominator all read
        // back as no question.
        QVERIFY(!Question::fromJsonText(QStringLiteral("{\"family\":\"nonsense\"}")));
        QVERIFY(!Question::fromJsonText(QStringLiteral("not json")));
        QVERIFY(!Question::fromJsonText(QStringLiteral("{\"family\":\"other\",\"kind\":\"whole\",\"result\":\"1/0\"}")));
    }

    void exactNumbers_data()
    {
        // A numeral parses only in plain form: no leading zero, a whole part required, no
        // exponent. decimalText then gives the shortest form, dropping trailing zeros.
        QTest::addColumn<QString>("numeral");
        QTest::addColumn<QString>("shortest"); // empty: not a plain numeral
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("trailing zeros") << "3.50" << "3.5";
        QTest::newRow("negative") << "-0.25" << "-0.25";
        QTest::newRow("zero") << "0.0" << "0";
        QTest::newRow("leading zero") << "03" << "";
        QTest::newRow("no whole part") << ".5" << "";
        QTest::newRow("exponent") << "1e3" << "";
        // 12345678901234567890 is larger than a signed 64-bit integer can hold, and the row
        // expects it to be refused.
        QTest::newRow("too many digits") << "12345678901234567890" << "";
    }
    void exactNumbers()
    {
        QFETCH(QString, numeral);
        QFETCH(QString, shortest);
        const std::optional<ExactNumber> number = ExactNumber::fromDecimalText(numeral);
        QCOMPARE(number.has_value(), !shortest.isEmpty());
        if (number)
            QCOMPARE(number->decimalText(), shortest);
        // Values are exact, so 0.1 + 0.2 compares equal to 0.3, which binary floating point would
        // not give.
        QCOMPARE(*ExactNumber::fromDecimalText("0.1") + *ExactNumber::fromDecimalText("0.2"), *ExactNumber::fromDecimalText("0.3"));
        // One third has no terminating decimal, so decimalText gives an empty string.
        QCOMPARE(ExactNumber(1, 3).decimalText(), QString());
    }
};

// The tests need no application object, so QTEST_APPLESS_MAIN creates none.
QTEST_APPLESS_MAIN(MarkingTest)
#include "test_marking.moc"
