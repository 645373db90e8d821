#include "mastery.h"

#include "type_grades.h"

#include <algorithm>
#include <set>

namespace {

double secondsPerQuestion(const PracticeEntry& page)
{
    return double(page.seconds) / page.questionCount;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int masteryStars(const std::vector<PracticeEntry>& pagesOfType, int paceSeconds)
{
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
    const bool atPace = paceSeconds > 0 && median(times) <= paceSeconds;
    if (right * 10 < questions * 9 || !atPace)
        return 1;
    const bool allRightOnThreeDays =
        int(last.size()) == pagesForMastery && right == questions && int(days.size()) == pagesForMastery;
    return allRightOnThreeDays ? 3 : 2;
}

std::map<TypeKey, std::vector<PracticeEntry>> pagesByType(const std::vector<PracticeEntry>& pages)
{
    std::map<TypeKey, std::vector<PracticeEntry>> byType;
    for (const PracticeEntry& page : pages)
        byType[{page.tab, page.exerciseType}].push_back(page);
    return byType;
}

std::map<TypeKey, int> starsByType(const std::vector<PracticeEntry>& pages)
{
    std::map<TypeKey, int> stars;
    for (const auto& [type, ofType] : pagesByType(pages))
        if (const TypeGrade* row = TypeGrades::find(type.first, type.second))
            stars[{row->tab, row->exerciseType}] = masteryStars(ofType, row->paceSeconds);
    return stars;
}
