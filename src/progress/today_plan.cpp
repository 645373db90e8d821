/*
 * Builds the day's practice list and judges its items done. todayPlan starts from the due
 * mistakes, then adds at most one weakest started type and one unstarted type of the grade,
 * reading stars through pagesByType and masteryStars. fillToAQuarterHour tops up a plan whose
 * planTime falls short of planSeconds, and planItemDone checks an item against pages marked after
 * the plan was made. listed keeps each type in the plan once.
 */
#include "today_plan.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

bool listed(const std::vector<PlanItem>& plan, const TypeKey& type)
{
    return std::any_of(plan.begin(), plan.end(),
                       [&](const PlanItem& item) { return item.tab == type.first && item.exerciseType == type.second; });
}

// Mastered mistakes, those without a due date and those due after today are skipped. A type
// already kept gains every further mistake even once mostMistakeItems types are taken, while a new
// type is then dropped.
std::vector<PlanItem> dueMistakeItems(const std::vector<Mistake>& mistakes, QDate today)
{
    std::vector<PlanItem> items;
    for (const Mistake& mistake : mistakes) {
        if (mistake.progress.mastered.isValid() || !mistake.progress.due.isValid() || mistake.progress.due > today)
            continue;
        const auto same = std::find_if(items.begin(), items.end(), [&](const PlanItem& item) {
            return item.tab == mistake.tab && item.exerciseType == mistake.exerciseType;
        });
        if (same != items.end())
            ++same->mistakes;
        else if (int(items.size()) < mostMistakeItems)
            items.push_back({PlanItem::Kind::dueMistakes, mistake.tab, mistake.exerciseType, 1, {}});
    }
    // Texts are written once the counts are final: three due mistakes of a type read 错题本：<type> 3
    // 题.
    for (PlanItem& item : items)
        item.text = QStringLiteral("错题本：%1 %2 题").arg(item.exerciseType).arg(item.mistakes);
    return items;
}

// Right answers of the type's last pages, as a share of their questions.
double recentShareRight(const std::vector<PracticeEntry>& pagesOfType)
{
    int right = 0;
    int questions = 0;
    // Reads the same first pagesForMastery pages as the stars, but counts pages without questions
    // among them.
    for (std::size_t i = 0; i < pagesOfType.size() && i < std::size_t(pagesForMastery); ++i) {
        right += pagesOfType[i].right;
        questions += pagesOfType[i].questionCount;
    }
    return questions > 0 ? double(right) / questions : 0;
}

} // namespace

std::vector<PlanItem> todayPlan(const QString& grade, const std::vector<PracticeEntry>& pages,
                                const std::vector<Mistake>& mistakes, const std::vector<TypeGrade>& gradeMap,
                                QDate today)
{
    std::vector<PlanItem> plan = dueMistakeItems(mistakes, today);
    if (TypeGrades::gradeIndex(grade) < 0)
        return plan;

    const auto practised = pagesByType(pages);
    struct Candidate {
        const TypeGrade* type;
        int stars;
        double shareRight;
    };
    std::optional<Candidate> weakest;
    const TypeGrade* next = nullptr;
    for (const TypeGrade& type : gradeMap) {
        const TypeKey key{type.tab, type.exerciseType};
        // Types already in the plan as due mistakes are passed over, so a type appears once.
        if (type.grade != grade || listed(plan, key))
            continue;
        const auto found = practised.find(key);
        if (found == practised.end()) {
            if (!next)
                next = &type;
            continue;
        }
        const Candidate candidate{&type, masteryStars(found->second, type.paceSeconds), recentShareRight(found->second)};
        // Types with mostStars are never weakest. Fewer stars win, then a lower share right: (1,
        // 0.7) beats (1, 0.85) and (2, 0.5). On a full tie the earlier type in gradeMap stays.
        if (candidate.stars < mostStars
            && (!weakest || std::pair(candidate.stars, candidate.shareRight) < std::pair(weakest->stars, weakest->shareRight)))
            weakest = candidate;
    }
    if (weakest)
        plan.push_back({PlanItem::Kind::weakest, weakest->type->tab, weakest->type->exerciseType, 0,
                        QStringLiteral("再练一页：") + weakest->type->exerciseType});
    if (next)
        plan.push_back({PlanItem::Kind::next, next->tab, next->exerciseType, 0, QStringLiteral("学新题：") + next->exerciseType});
    return plan;
}

int planTime(const std::vector<PlanItem>& plan, const std::vector<TypeGrade>& gradeMap)
{
    int seconds = 0;
    for (const PlanItem& item : plan) {
        const auto type = std::find_if(gradeMap.begin(), gradeMap.end(), [&](const TypeGrade& each) {
            return each.tab == item.tab && each.exerciseType == item.exerciseType;
        });
        if (type == gradeMap.end())
            continue;
        // A mistakes item costs a pace per mistake, a page item questionsPerPage per page: 3
        // mistakes at 20 seconds are 60, two pages at 20 seconds 400. Types missing from gradeMap
        // add nothing.
        const int questions = item.kind == PlanItem::Kind::dueMistakes ? item.mistakes : questionsPerPage * item.pages;
        seconds += type->paceSeconds * questions;
    }
    return seconds;
}

void fillToAQuarterHour(std::vector<PlanItem>& plan, const QString& grade, const std::vector<PracticeEntry>& pages,
                        const std::vector<TypeGrade>& gradeMap)
{
    const auto practised = pagesByType(pages);
    int seconds = planTime(plan, gradeMap);
    // The first pass adds unstarted types as next, the second started ones as weakest; time is
    // checked before each type, so filling stops once it reaches planSeconds.
    for (const bool started : {false, true}) {
        for (const TypeGrade& type : gradeMap) {
            if (seconds >= planSeconds)
                return;
            const TypeKey key{type.tab, type.exerciseType};
            if (type.grade != grade || listed(plan, key) || practised.contains(key) != started)
                continue;
            plan.push_back(started ? PlanItem{PlanItem::Kind::weakest, type.tab, type.exerciseType, 0,
                                              QStringLiteral("再练一页：") + type.exerciseType}
                                   : PlanItem{PlanItem::Kind::next, type.tab, type.exerciseType, 0,
                                              QStringLiteral("学新题：") + type.exerciseType});
            seconds += type.paceSeconds * questionsPerPage;
        }
    }
    // A half-year of few types: more pages of them.
    std::vector<PlanItem*> ofTypes;
    for (PlanItem& item : plan)
        if (item.kind != PlanItem::Kind::dueMistakes)
            ofTypes.push_back(&item);
    // One more page of each page item in turn. Paces here come from TypeGrades::find; a type
    // missing there or without a pace ends the loop, since the time could then not grow.
    for (std::size_t next = 0; !ofTypes.empty() && seconds < planSeconds; next = (next + 1) % ofTypes.size()) {
        PlanItem& item = *ofTypes[next];
        const TypeGrade* type = TypeGrades::find(item.tab, item.exerciseType);
        if (!type || type->paceSeconds <= 0)
            break;
        // On an item's second page a weakest item's 再练一页 becomes 再练; the page count is appended
        // after the loop.
        if (item.pages++ == 1)
            item.text = (item.kind == PlanItem::Kind::next ? QStringLiteral("学新题：") : QStringLiteral("再练：")) + item.exerciseType;
        seconds += type->paceSeconds * questionsPerPage;
    }
    for (PlanItem* item : ofTypes)
        if (item->pages > 1)
            item->text += QStringLiteral("（%1 页）").arg(item->pages);
}

// Counts pages of the item's tab and type marked at or after planMade and on its date, so pages
// before the plan or after midnight are left out; a mistakes item needs one page, others
// item.pages.
bool planItemDone(const PlanItem& item, const std::vector<PracticeEntry>& pages, const QDateTime& planMade)
{
    const auto marked = std::count_if(pages.begin(), pages.end(), [&](const PracticeEntry& page) {
        return page.tab == item.tab && page.exerciseType == item.exerciseType && page.submitted >= planMade
               && page.submitted.date() == planMade.date();
    });
    return marked >= (item.kind == PlanItem::Kind::dueMistakes ? 1 : item.pages);
}
