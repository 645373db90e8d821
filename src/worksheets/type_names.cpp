#include "type_names.h"

#include "catalogue.h"
#include "type_table.h"

#include <QTextStream>

#include <numeric>

namespace {

std::vector<int> tabsWith(const QString& exerciseType)
{
    std::vector<int> tabs;
    for (int tab = 1; tab <= practiceTabCount; ++tab)
        if (ExerciseTypes::find(tab, exerciseType))
            tabs.push_back(tab);
    return tabs;
}

QString tabList(const std::vector<int>& tabs)
{
    QStringList names;
    for (const int tab : tabs)
        names.append(QStringLiteral("%1（%2）").arg(tab).arg(ExerciseCatalogue::tab(tab).caption));
    return names.join(QStringLiteral("、"));
}

// A name as a teacher may type it, compared as the tree writes it: the ASCII
// brackets for the full-width ones, and no blanks ("看表读时间(上午)", "20以内 加法").
QString comparable(const QString& name)
{
    QString text;
    for (const QChar c : name)
        if (!c.isSpace())
            text += c == u'(' ? QChar(u'（') : c == u')' ? QChar(u'）') : c;
    return text;
}

// The name of today of the type a typed name means, or the typed name when no type has it.
QString typeNamed(const QString& typed, int tab)
{
    // A type renamed since is printed under its name of today.
    const QString name = ExerciseCatalogue::currentName(typed, tab);
    if (!tabsWith(name).empty())
        return name;
    for (const ExerciseType& type : ExerciseTypes::all())
        for (const QString& known : QStringList{type.name} + type.formerNames)
            if (comparable(known) == comparable(typed))
                return type.name;
    return name;
}

// The edits (a character put in, left out or changed) that make one text the other.
int editDistance(const QString& from, const QString& to)
{
    std::vector<int> previous(to.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 0; i < from.size(); ++i) {
        std::vector<int> current{int(i) + 1};
        for (qsizetype j = 0; j < to.size(); ++j)
            current.push_back(std::min({previous[j + 1] + 1, current[j] + 1, previous[j] + (from[i] == to[j] ? 0 : 1)}));
        previous = std::move(current);
    }
    return previous.back();
}

} // namespace

QStringList nearestTypeNames(const QString& typed, int count)
{
    QStringList names;
    for (const ExerciseType& type : ExerciseTypes::all())
        if (!names.contains(type.name))
            names << type.name;
    const QString wanted = comparable(typed);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return editDistance(wanted, comparable(a)) < editDistance(wanted, comparable(b));
    });
    return names.mid(0, count);
}

std::optional<std::vector<WorksheetPart>> choosingTabs(const std::vector<WorksheetPart>& typed, int chosenTab, QTextStream& errors)
{
    std::vector<WorksheetPart> parts = typed;
    bool tabUsed = false;
    for (WorksheetPart& part : parts) {
        part.exerciseType = typeNamed(part.exerciseType, chosenTab);
        const std::vector<int> tabs = tabsWith(part.exerciseType);
        const bool onChosenTab = std::find(tabs.begin(), tabs.end(), chosenTab) != tabs.end();
        if (tabs.empty()) {
            errors << "没有这个题型：" << part.exerciseType << " 你是不是要找：" << nearestTypeNames(part.exerciseType, 3).join(u'、')
                   << Qt::endl;
            return std::nullopt;
        }
        if (tabs.size() > 1 && chosenTab == 0) {
            errors << part.exerciseType << " 在几个标签里都有：" << tabList(tabs) << "。请用 --tab 说明是哪一个。" << Qt::endl;
            return std::nullopt;
        }
        if (tabs.size() > 1 && !onChosenTab) {
            errors << "标签 " << chosenTab << " 里没有 " << part.exerciseType << "，它在：" << tabList(tabs) << Qt::endl;
            return std::nullopt;
        }
        part.tab = onChosenTab ? chosenTab : tabs.front();
        tabUsed = tabUsed || onChosenTab;
    }
    if (chosenTab != 0 && !tabUsed) {
        const WorksheetPart& first = parts.front();
        errors << "标签 " << chosenTab << " 里没有 " << first.exerciseType << "，它在：" << tabList(tabsWith(first.exerciseType))
               << Qt::endl;
        return std::nullopt;
    }
    return parts;
}

