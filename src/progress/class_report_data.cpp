/*
 * Builds a teacher's weekly class report from each pupil's practice pages. Only pages dated from
 * Monday to Sunday of the given day's week count, toward per-pupil totals and per-exercise-type
 * tallies. A wrong answer adds to a count for its question text. If it has a cause, the pupil also
 * joins the set for that cause, shortened through a key-word table. Tallies become types in
 * exercise-type order. Any type with a wrong answer is also copied into mostWrong, sorted by its
 * number of wrong answers.
 */
#include "class_report_data.h"

#include "weekly_report_data.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// A likely cause's key word and what a teacher reads for it.
struct CauseWord {
    QString keyWord;
    QString shortly;
};

// causeInShort searches this list in order, so a cause containing two key words gets the earlier
// entry's text.
const std::vector<CauseWord>& causeWords()
{
    static const std::vector<CauseWord> words{
        {QStringLiteral("进位"), QStringLiteral("忘了进位")},
        {QStringLiteral("退位"), QStringLiteral("退位出错")},
        {QStringLiteral("口诀"), QStringLiteral("乘法口诀记错")},
        {QStringLiteral("小数点"), QStringLiteral("小数点的位置不对")},
        {QStringLiteral("数位"), QStringLiteral("数位没对齐")},
        {QStringLiteral("1小时=60分"), QStringLiteral("把1小时当成100分")},
        {QStringLiteral("1分=60秒"), QStringLiteral("把1分当成100秒")},
        {QStringLiteral("1元=10角"), QStringLiteral("元角换算出错")},
        {QStringLiteral("通分"), QStringLiteral("没有通分")},
        {QStringLiteral("倒数"), QStringLiteral("倒数用错")},
        {QStringLiteral("最大公因数"), QStringLiteral("最大公因数找错")},
        {QStringLiteral("最小公倍数"), QStringLiteral("最小公倍数找错")},
        {QStringLiteral("等式"), QStringLiteral("等式的性质用错")},
        {QStringLiteral("零"), QStringLiteral("0 的读写出错")},
    };
    return words;
}

struct TypeTally {
    // A set of ids, so a pupil counts once per type however many pages they did.
    QSet<int> pupils;
    int questions = 0;
    int right = 0;
    std::map<QString, int> wrongTexts;      // how often each question was answered wrong
    // Sets of ids, so a pupil who makes the same mistake often counts once.
    std::map<QString, QSet<int>> causes;    // who made each likely mistake
};

TypeOfClass typeOf(const QString& name, const TypeTally& tally)
{
    TypeOfClass type{name, int(tally.pupils.size()), tally.questions, tally.right, tally.questions - tally.right, {}, {}};
    // max_element keeps the first of equal counts, and the map runs in key order, so a tie goes to
    // the smallest question text.
    const auto most = std::max_element(tally.wrongTexts.begin(), tally.wrongTexts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != tally.wrongTexts.end())
        type.example = most->first;
    for (const auto& [cause, who] : tally.causes)
        type.causes.push_back({cause, int(who.size())});
    // A stable sort keeps the map's key order among causes made by equally many pupils.
    std::stable_sort(type.causes.begin(), type.causes.end(),
                     [](const CauseCount& a, const CauseCount& b) { return a.pupils > b.pupils; });
    return type;
}

} // namespace

QString PupilOfWeek::state() const
{
    // Needing help wins over everything else; a pupil who practised and needs no help gets an
    // empty string.
    return needsHelp() ? QStringLiteral("需要帮助") : practised() ? QString() : QStringLiteral("没有练习");
}

QString causesInWords(const std::vector<CauseCount>& causes)
{
    QStringList parts;
    for (const CauseCount& cause : causes)
        parts.append(QStringLiteral("%1 人%2").arg(cause.pupils).arg(cause.cause));
    return parts.join(QStringLiteral("，"));
}

QString causeInShort(const QString& cause)
{
    for (const CauseWord& word : causeWords())
        if (cause.contains(word.keyWord))
            return word.shortly;
    // A cause that matches no key word is kept as it was written.
    return cause;
}

ClassReportData classReportData(const QString& className, QDate day, const std::vector<Profile>& pupils,
                                const std::vector<std::vector<PracticeEntry>>& pagesOfPupils)
{
    ClassReportData report{className, mondayOf(day), mondayOf(day).addDays(6), {}, {}, {}};
    std::map<QString, TypeTally> tallies;
    for (std::size_t index = 0; index < pupils.size(); ++index) {
        PupilOfWeek pupil{pupils[index]};
        QSet<QDate> days;
        int seconds = 0;
        // If there are fewer page lists than pupils, a pupil without one counts as having
        // practised nothing.
        for (const PracticeEntry& page : index < pagesOfPupils.size() ? pagesOfPupils[index] : std::vector<PracticeEntry>{}) {
            const QDate date = page.submitted.date();
            // Both ends are included: pages on Monday and on Sunday count.
            if (date < report.monday || date > report.sunday)
                continue;
            days.insert(date);
            seconds += page.seconds;
            ++pupil.pages;
            pupil.questions += page.questionCount;
            pupil.right += page.right;
            TypeTally& tally = tallies[page.exerciseType];
            tally.pupils.insert(pupil.pupil.id);
            tally.questions += page.questionCount;
            tally.right += page.right;
            for (const RecordedQuestion& question : page.questions) {
                if (question.right)
                    continue;
                ++tally.wrongTexts[question.text];
                if (!question.cause.isEmpty())
                    tally.causes[causeInShort(question.cause)].insert(pupil.pupil.id);
            }
        }
        pupil.days = int(days.size());
        // Rounds to the nearest minute: 89 s gives 119/60 = 1, and 90 s gives 120/60 = 2.
        pupil.minutes = (seconds + 30) / 60;
        report.pupils.push_back(pupil);
    }
    for (const auto& [name, tally] : tallies) {
        report.types.push_back(typeOf(name, tally));
        // The copy in mostWrong is taken from the entry just added, with its causes already
        // sorted.
        if (report.types.back().wrong > 0)
            report.mostWrong.push_back(report.types.back());
    }
    // A stable sort, so types with equal wrong counts keep their exercise-type order.
    std::stable_sort(report.mostWrong.begin(), report.mostWrong.end(),
                     [](const TypeOfClass& a, const TypeOfClass& b) { return a.wrong > b.wrong; });
    return report;
}
