#pragma once

#include "mastery.h"

#include <QString>
#include <QStyledItemDelegate>

#include <map>

class QTreeWidget;

// What the tree shows beside each exercise type: the half-year that teaches
// it ("一上") and, once practised, the pupil's stars ("★★☆"); with
// ownGradeOnly, only the types of the pupil's half-year and those before it.
struct TreeMarks {
    QString grade; // the pupil's half-year, "一年级上" … "六年级下"
    std::map<TypeKey, int> stars;
    bool ownGradeOnly = false;
};

// Where a leaf keeps its marks; its text stays the type's name, which
// everything that looks a type up reads.
inline constexpr int treeGradeRole = Qt::UserRole + 10;
inline constexpr int treeStarsRole = Qt::UserRole + 11;

// "★★☆" for two stars of three.
QString starText(int stars);
// Writes the marks of the leaves of this tab into the tree and hides the
// leaves (and emptied branches) beyond the pupil's half-year when asked.
void showTreeMarks(QTreeWidget& tree, int tab, const TreeMarks& marks);

// Draws a leaf's marks small at the right end of its row, the grade above the
// stars, in the room the longest names leave.
class TreeMarkDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QFont markFont(const QFont& treeFont, double scale);
};
