/*
 * Builds the strands once from the fixed rule table and answers lookups on them. For each rule,
 * ladderOf collects the type table's entries on the rule's tab whose category is in its list, then
 * orders them. all() makes that vector on its first call and then only returns it, so the Strand
 * pointers that find and placeOf hand out keep pointing at the same strands. placeOf builds a
 * (tab, name) index over every rung on its first call, and inWords rewrites the level suffixes of
 * two strands.
 */
#include "strands.h"

#include "type_grades.h"
#include "type_table.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Each strand and the tree categories of one tab its types come from.
struct StrandRule {
    const char* name;
    int tab;
    QStringList categories;
};

// This order is the order all() and names() return.
const StrandRule strandRules[] = {
    {"加法", 1, {QStringLiteral("a")}},
    {"减法", 1, {QStringLiteral("b")}},
    {"乘法", 1, {QStringLiteral("c")}},
    {"除法", 1, {QStringLiteral("d")}},
    {"混合运算", 6, {QStringLiteral("a1")}},
    {"时间", 2, {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1")}},
    {"人民币", 2, {QStringLiteral("d1")}},
    {"小数", 3, {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("d1")}},
    {"分数", 5, {QStringLiteral("a1"), QStringLiteral("c1")}},
    {"因数与倍数", 7, {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1")}},
};

// Easier first: the half-year that teaches it, then its level word, then the table's order.
std::vector<const ExerciseType*> ladderOf(const StrandRule& rule)
{
    std::vector<const ExerciseType*> ladder;
    for (const ExerciseType& type : ExerciseTypes::all())
        if (type.tab == rule.tab && rule.categories.contains(type.category))
            ladder.push_back(&type);
    // The tuple compares the grade index first and the level only on a tie. stable_sort keeps the
    // type table's order among types equal in both.
    std::stable_sort(ladder.begin(), ladder.end(), [](const ExerciseType* a, const ExerciseType* b) {
        return std::tuple(TypeGrades::gradeIndex(a->grade), a->level) < std::tuple(TypeGrades::gradeIndex(b->grade), b->level);
    });
    return ladder;
}

} // namespace

namespace Strands {

const std::vector<Strand>& all()
{
    // A function-local static is built on the first call only, and C++ makes that first build
    // thread-safe.
    static const std::vector<Strand> strands = [] {
        std::vector<Strand> made;
        for (const StrandRule& rule : strandRules)
            made.push_back({QString::fromUtf8(rule.name), rule.tab, ladderOf(rule)});
        return made;
    }();
    return strands;
}

QStringList names()
{
    QStringList names;
    for (const Strand& strand : all())
        names.append(strand.name);
    return names;
}

const Strand* find(const QString& name)
{
    const std::vector<Strand>& strands = all();
    // A linear search that needs an exact name match; an unknown name gives null.
    const auto found = std::find_if(strands.begin(), strands.end(), [&](const Strand& s) { return s.name == name; });
    return found == strands.end() ? nullptr : &*found;
}

std::optional<StrandPlace> placeOf(int tab, const QString& exerciseType)
{
    // Looked up for every answer the ratings learn from: once, by tab and name.
    static const QHash<std::pair<int, QString>, StrandPlace> places = [] {
        QHash<std::pair<int, QString>, StrandPlace> made;
        // Walks every rung of every strand and inserts each name the given function returns.
        // QHash::insert replaces the value of a key already present, so a later insert wins.
        const auto placeEvery = [&made](QStringList (*namesOf)(const ExerciseType&)) {
            for (const Strand& strand : all())
                for (std::size_t rung = 0; rung < strand.ladder.size(); ++rung)
                    for (const QString& name : namesOf(*strand.ladder[rung]))
                        made.insert({strand.tab, name}, {&strand, int(rung)});
        };
        // A name of today wins over the same name that another type had before.
        placeEvery([](const ExerciseType& type) { return type.formerNames; });
        placeEvery([](const ExerciseType& type) { return QStringList{type.name}; });
        return made;
    }();
    // The key needs both parts: the same name asked with another tab is not found.
    const auto found = places.constFind({tab, exerciseType});
    if (found == places.constEnd())
        return std::nullopt;
    return *found;
}

QString inWords(const Strand& strand, const ExerciseType& type)
{
    // The level words of the whole-number ladders say what makes them harder.
    static const std::map<QString, std::pair<QString, QString>> stepWords{
        {QStringLiteral("加法"), {QStringLiteral("（不进位）"), QStringLiteral("（进位）")}},
        {QStringLiteral("减法"), {QStringLiteral("（不退位）"), QStringLiteral("（退位）")}},
    };
    QString words = type.name;
    const auto step = stepWords.find(strand.name);
    // Strands other than 加法 and 减法 get the type's name unchanged. For 减法, "X-简单" reads "X（不退位）".
    if (step != stepWords.end()) {
        words.replace(QStringLiteral("-简单"), step->second.first);
        words.replace(QStringLiteral("-较难"), step->second.second);
    }
    return words;
}

} // namespace Strands
