/*
 * Writes each exercise type's grade and stars into two item roles of the tree's leaves, hiding
 * types beyond the pupil's grade, and TreeMarkDelegate reads those roles back when painting; items
 * without a grade paint as plain items.
 */
#include "tree_marks.h"

#include "type_grades.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

QString starText(int stars)
{
    // Out-of-range counts are clamped: a negative count gives only hollow stars, too many gives
    // only full ones.
    const int earned = std::clamp(stars, 0, mostStars);
    return QString(earned, QChar(u'★')) + QString(mostStars - earned, QChar(u'☆'));
}

void showTreeMarks(QTreeWidget& tree, int tab, const TreeMarks& marks)
{
    const int pupilGrade = TypeGrades::gradeIndex(marks.grade);
    for (int branch = 0; branch < tree.topLevelItemCount(); ++branch) {
        QTreeWidgetItem* category = tree.topLevelItem(branch);
        bool anyShown = category->childCount() == 0;
        for (int i = 0; i < category->childCount(); ++i) {
            QTreeWidgetItem* leaf = category->child(i);
            const TypeGrade* type = TypeGrades::find(tab, leaf->text(0));
            // A leaf naming no known type of this tab keeps whatever marks it had, and keeps its
            // branch visible.
            if (!type) {
                anyShown = true;
                continue;
            }
            const auto earned = marks.stars.find({type->tab, type->exerciseType});
            const bool practised = earned != marks.stars.end();
            leaf->setData(0, treeGradeRole, TypeGrades::shortMark(type->grade));
            // An unpractised type stores empty stars, which the delegate draws as the grade alone.
            leaf->setData(0, treeStarsRole, practised ? starText(earned->second) : QString());
            leaf->setData(0, Qt::AccessibleDescriptionRole,
                          practised ? QStringLiteral("%1学的，得了 %2 颗星").arg(type->grade).arg(earned->second)
                                    : QStringLiteral("%1学的，还没有练过").arg(type->grade));
            // An unknown pupil grade, index below zero, hides nothing.
            const bool beyond = marks.ownGradeOnly && pupilGrade >= 0 && TypeGrades::gradeIndex(type->grade) > pupilGrade;
            leaf->setHidden(beyond);
            anyShown = anyShown || !beyond;
        }
        // A branch is hidden only when every one of its leaves is.
        category->setHidden(!anyShown);
    }
}

QFont TreeMarkDelegate::markFont(const QFont& treeFont, double scale)
{
    // A zoomed tree's font is sized in pixels, the form's own in points.
    QFont font = treeFont;
    // A 20-pixel tree font at scale 0.8 gives 16 pixels, never below one.
    if (treeFont.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(treeFont.pixelSize() * scale)));
    else
        font.setPointSizeF(treeFont.pointSizeF() * scale);
    return font;
}

void TreeMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString grade = index.data(treeGradeRole).toString();
    // Items with no grade role, such as the branches, paint as usual.
    if (grade.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString stars = index.data(treeStarsRole).toString();
    // Dark enough to read on the pale orange of a selected row as on white.
    const QColor gradeColour(0x55, 0x55, 0x55);
    const QColor starColour(0xd9, 0x7a, 0x00);
    // The grade and the stars keep one line at their size; a name too long
    // to leave them room is cut short (pointing at it shows it whole).
    const QFont lineFont = markFont(option.font, 0.8);
    const QFontMetrics line(lineFont);
    const QString gap = stars.isEmpty() ? QString() : QStringLiteral(" ");
    const int lineWidth = line.horizontalAdvance(grade + gap + stars);
    // Two pixels in from the row's right edge, as wide as grade, gap and stars together.
    const QRect marks(option.rect.right() - 2 - lineWidth, option.rect.top(), lineWidth, option.rect.height());
    QStyleOptionViewItem name = option;
    // The name ends six pixels before the marks and is elided if it would run into them.
    name.rect.setRight(marks.left() - 6);
    name.textElideMode = Qt::ElideRight;
    // The row's background, the selection's colour included, spans the whole row.
    QStyleOptionViewItem row = option;
    // With its text cleared, this pass paints only the background across the whole row; the
    // narrowed name pass then draws the text.
    initStyleOption(&row, index);
    row.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
    QStyledItemDelegate::paint(painter, name, index);
    painter->save();
    painter->setFont(lineFont);
    painter->setPen(gradeColour);
    // Grade to the left and stars to the right of a box exactly their combined width, so the two
    // meet on one line with the gap between them.
    painter->drawText(marks, Qt::AlignLeft | Qt::AlignVCenter, grade + gap);
    painter->setPen(starColour);
    painter->drawText(marks, Qt::AlignRight | Qt::AlignVCenter, stars);
    painter->restore();
}
