/*
 * Grades a pupil's mastery of each exercise type in stars. pagesByType splits every page with
 * partsByType, so that questions naming another type count under that type, and groups the parts
 * by tab and type in the order the pages came. starsByType then finds each group's row in
 * TypeGrades and passes the group with the row's pace to masteryStars, which reads only the first
 * pagesForMastery pages with questions, so the order of the input pages decides which pages count.
 */
#include "mastery.h"

#include "type_grades.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Called only for pages with questions, since masteryStars filters them first: 300 seconds over 10
// questions give 30.
double secondsPerQuestion(const PracticeEntry& page)
{
    return double(page.seconds) / page.questionCount;
}

// Takes its own copy to sort and needs at least one value; an even count takes the mean of the
// middle two, so 20, 30, 40, 50 give 35.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int masteryStars(const std::vector<PracticeEntry>& pagesOfType, int paceSeconds)
{
    // Pages without questions are skipped rather than counted, so a later page can take an empty
    // one's place among the three.
    std::vector<const PracticeEntry*> last;
    for (const PracticeEntry& page : pagesOfType)
        if (page.questionCount > 0 && last.size() < std::size_t(pagesForMastery))
            last.push_back(&page);
    if (last.empty())
        return 0;

    int right = 0;
    int questions = 0;
    std::vector<double> times;
    std::set<QDate> days;
    for (const PracticeEntry* page : last) {
        right += std::clamp(page->right, 0, page->questionCount);
        questions += page->questionCount;
        times.push_back(secondsPerQuestion(*page));
        days.insert(page->submitted.date());
    }
    // Whole numbers, so that 9 of 10 is exactly 90%.
    if (right * 10 < questions * 8)
        return 0;
    // A pace of 0 or less is never met, so such a type stops at one star however many answers are
    // right.
    const bool atPace = paceSeconds > 0 && median(times) <= paceSeconds;
    if (right * 10 < questions * 9 || !atPace)
        return 1;
    // Besides 90% at pace, three stars need exactly three pages, every answer right, on three
    // different dates; three perfect pages on two days stay at two.
    const bool allRightOnThreeDays =
        int(last.size()) == pagesForMastery && right == questions && int(days.size()) == pagesForMastery;
    return allRightOnThreeDays ? 3 : 2;
}

std::vector<PracticeEntry> partsByType(const PracticeEntry& page)
{
    std::map<QString, PracticeEntry> parts;
    int ownRight = 0;
    int ownCount = 0;
    double ownSeconds = 0;
    bool timed = true;
    for (const RecordedQuestion& question : page.questions) {
        if (question.exerciseType.isEmpty() || question.exerciseType == page.exerciseType)
            continue;
        PracticeEntry& part = parts.try_emplace(question.exerciseType, PracticeEntry{page.submitted, page.tab, question.exerciseType,
                                                                                     0, 0, 0, {}, page.profile})
                                  .first->second;
        part.right += question.right ? 1 : 0;
        part.questionCount += 1;
        part.questions.push_back(question);
        ownRight += question.right ? 1 : 0;
        ownCount += 1;
        ownSeconds += std::max(0.0, question.seconds);
        // One question with negative seconds marks the whole page untimed, and every part and the
        // rest then share the page's seconds by question count.
        timed = timed && question.seconds >= 0;
    }
    if (parts.empty())
        return {page};
    // A part's time is its answers' own seconds; without them, its share of the page's.
    for (auto& [type, part] : parts) {
        double seconds = 0;
        for (const RecordedQuestion& question : part.questions)
            seconds += question.seconds;
        // Untimed, a 600-second page of 20 questions with 5 of a type gives that part 600 × 5 / 20
        // = 150 seconds; max(1, …) keeps a count of 0 from dividing by zero.
        part.seconds = timed ? int(std::lround(seconds))
                             : int(std::lround(double(page.seconds) * part.questionCount / std::max(1, page.questionCount)));
    }
    std::vector<PracticeEntry> split;
    PracticeEntry rest = page;
    // The rest keeps the page's own questions; its right count is kept within its questions, and
    // it is dropped when none remain.
    rest.questionCount = std::max(0, page.questionCount - ownCount);
    rest.right = std::clamp(page.right - ownRight, 0, rest.questionCount);
    rest.seconds = timed ? std::max(0, page.seconds - int(std::lround(ownSeconds)))
                         : int(std::lround(double(page.seconds) * rest.questionCount / std::max(1, page.questionCount)));
    std::erase_if(rest.questions, [&](const RecordedQuestion& question) { return parts.count(question.exerciseType) > 0; });
    if (rest.questionCount > 0)
        split.push_back(std::move(rest));
    for (auto& [type, part] : parts)
        split.push_back(std::move(part));
    return split;
}

std::map<TypeKey, std::vector<PracticeEntry>> pagesByType(const std::vector<PracticeEntry>& pages)
{
    std::map<TypeKey, std::vector<PracticeEntry>> byType;
    for (const PracticeEntry& page : pages)
        for (PracticeEntry& part : partsByType(page))
            byType[{part.tab, part.exerciseType}].push_back(std::move(part));
    return byType;
}

// Types TypeGrades::find does not know get no stars; the key is taken from the row found.
std::map<TypeKey, int> starsByType(const std::vector<PracticeEntry>& pages)
{
    std::map<TypeKey, int> stars;
    for (const auto& [type, ofType] : pagesByType(pages))
        if (const TypeGrade* row = TypeGrades::find(type.first, type.second))
            stars[{row->tab, row->exerciseType}] = masteryStars(ofType, row->paceSeconds);
    return stars;
}
