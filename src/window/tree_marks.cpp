/*
 * Marks each exercise-type leaf of a tree with its grade and the stars earned, and can hide types
 * beyond the pupil's grade. showTreeMarks writes the grade mark and star text into custom item
 * data roles. TreeMarkDelegate::paint reads those roles back and draws the marks at the right of
 * the row. A row with no grade mark is painted as usual, with nothing added.
 */
#include "tree_marks.h"

#include "type_grades.h"

#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

QString starText(int stars)
{
    // Out-of-range counts are clamped, so the text is always mostStars characters long: a negative
    // count gives all empty stars, and a count above mostStars gives all filled stars.
    const int earned = std::clamp(stars, 0, mostStars);
    return QString(earned, QChar(u'★')) + QString(mostStars - earned, QChar(u'☆'));
}

void showTreeMarks(QTreeWidget& tree, int tab, const TreeMarks& marks)
{
    const int pupilGrade = TypeGrades::gradeIndex(marks.grade);
    for (int branch = 0; branch < tree.topLevelItemCount(); ++branch) {
        QTreeWidgetItem* category = tree.topLevelItem(branch);
        // A category with no children stays shown. Otherwise it is shown only if at least one of
        // its leaves is left visible.
        bool anyShown = category->childCount() == 0;
        for (int i = 0; i < category->childCount(); ++i) {
            QTreeWidgetItem* leaf = category->child(i);
            const TypeGrade* type = TypeGrades::find(tab, leaf->text(0));
            if (!type) {
                // A leaf that TypeGrades does not know gets no marks, stays visible and keeps its
                // category visible.
                anyShown = true;
                continue;
            }
            const auto earned = marks.stars.find({type->tab, type->exerciseType});
            const bool practised = earned != marks.stars.end();
            leaf->setData(0, treeGradeRole, TypeGrades::shortMark(type->grade));
            // An empty star text tells the delegate to draw the grade alone.
            leaf->setData(0, treeStarsRole, practised ? starText(earned->second) : QString());
            leaf->setData(0, Qt::AccessibleDescriptionRole,
                          practised ? QStringLiteral("%1学的，得了 %2 颗星").arg(type->grade).arg(earned->second)
                                    : QStringLiteral("%1学的，还没有练过").arg(type->grade));
            // A leaf is hidden only when ownGradeOnly is set, the pupil's grade index is not
            // negative, and the type's grade comes later. A negative pupil index hides nothing.
            const bool beyond = marks.ownGradeOnly && pupilGrade >= 0 && TypeGrades::gradeIndex(type->grade) > pupilGrade;
            leaf->setHidden(beyond);
            anyShown = anyShown || !beyond;
        }
        category->setHidden(!anyShown);
    }
}

QFont TreeMarkDelegate::markFont(const QFont& treeFont, double scale)
{
    // A zoomed tree's font is sized in pixels, the form's own in points.
    QFont font = treeFont;
    // pixelSize is -1 for a font sized in points, so the branch follows whichever size is set.
    if (treeFont.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(treeFont.pixelSize() * scale)));
    else
        font.setPointSizeF(treeFont.pointSizeF() * scale);
    return font;
}

void TreeMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString grade = index.data(treeGradeRole).toString();
    // Category rows and unknown types have no grade mark, so they get only the default painting.
    if (grade.isEmpty())
        return;
    const QString stars = index.data(treeStarsRole).toString();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor gradeColour = selected ? option.palette.color(QPalette::HighlightedText) : QColor(0x6b, 0x6b, 0x6b);
    const QColor starColour(0xd9, 0x7a, 0x00);
    painter->save();
    // One line where the name leaves room for it; the longest names leave
    // room only for the grade above the stars, smaller.
    const int nameEnds = option.rect.left() + option.fontMetrics.horizontalAdvance(index.data().toString()) + 8;
    const QFont lineFont = markFont(option.font, 0.8);
    const QFontMetrics line(lineFont);
    const QString gap = stars.isEmpty() ? QString() : QStringLiteral(" ");
    const int lineWidth = line.horizontalAdvance(grade + gap + stars);
    // The single line is used when it can end 2 px from the right edge without reaching 8 px past
    // the end of the name.
    if (option.rect.right() - 2 - lineWidth >= nameEnds) {
        painter->setFont(lineFont);
        const QRect marks(option.rect.right() - 2 - lineWidth, option.rect.top(), lineWidth, option.rect.height());
        painter->setPen(gradeColour);
        painter->drawText(marks, Qt::AlignLeft | Qt::AlignVCenter, grade + gap);
        painter->setPen(starColour);
        painter->drawText(marks, Qt::AlignRight | Qt::AlignVCenter, stars);
    } else {
        const QFont smallFont = markFont(option.font, 0.62);
        painter->setFont(smallFont);
        const QFontMetrics small(smallFont);
        // The stacked column is as wide as the wider of the grade and the stars, right-aligned
        // against the edge.
        const int width = std::max(small.horizontalAdvance(grade), small.horizontalAdvance(stars));
        const QRect marks(option.rect.right() - width - 2, option.rect.top(), width, option.rect.height());
        const QRect top(marks.left(), marks.top(), marks.width(), marks.height() / 2);
        // The bottom half takes the odd pixel: a row 21 high splits into 10 for the grade and 11
        // for the stars.
        const QRect bottom(marks.left(), top.bottom() + 1, marks.width(), marks.height() - top.height());
        painter->setPen(gradeColour);
        // Without stars, the grade is centred vertically in the whole row instead of sitting at
        // the bottom of the top half.
        painter->drawText(stars.isEmpty() ? marks : top, Qt::AlignRight | (stars.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom), grade);
        painter->setPen(starColour);
        painter->drawText(bottom, Qt::AlignRight | Qt::AlignTop, stars);
    }
    painter->restore();
}
