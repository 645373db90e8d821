#include "login_cards.h"

#include "paged_sheet.h"

namespace {

constexpr int columns = 2;
constexpr int rows = 5;
constexpr double cardWidth = sheetWidth / columns;
constexpr double cardHeight = sheetHeight / rows;
constexpr double inset = 5 * mm;

void paintCard(PagedSheet& sheet, const LoginCard& card, const QString& server, QPointF corner)
{
    const double width = cardWidth - 2 * inset;
    double y = corner.y() + inset;
    const double x = corner.x() + inset;
    sheet.text(QRectF(x, y, width, 6 * mm), QStringLiteral("快乐学数学 · 班级登录卡"), 3.5 * mm, false, Qt::AlignLeft | Qt::AlignVCenter,
               sheetFaint);
    y += 7 * mm;
    sheet.text(QRectF(x, y, width, 9 * mm), card.name, 7 * mm, true);
    y += 10 * mm;
    sheet.text(QRectF(x, y, width, 6 * mm), QStringLiteral("班级：%1　　学号：%2").arg(card.className, card.number), 4 * mm);
    y += 7 * mm;
    sheet.text(QRectF(x, y, width, 10 * mm), QStringLiteral("PIN：%1").arg(card.pin), 8 * mm, true);
    y += 11 * mm;
    sheet.text(QRectF(x, y, width, 5 * mm), QStringLiteral("在“谁在练习”里点“加入班级”，选自己的名字，输入 PIN。"), 2.8 * mm,
               false, Qt::AlignLeft | Qt::AlignVCenter, sheetFaint);
    y += 5 * mm;
    sheet.text(QRectF(x, y, width, 5 * mm), QStringLiteral("服务器：%1").arg(server), 2.8 * mm, false,
               Qt::AlignLeft | Qt::AlignVCenter, sheetFaint);
}

// Dashed lines between the cards and around them, to cut along.
void paintCutLines(QPainter& painter)
{
    painter.setPen(QPen(sheetFaint, 0.3 * mm, Qt::DashLine));
    for (int column = 0; column <= columns; ++column)
        painter.drawLine(QPointF(column * cardWidth, 0), QPointF(column * cardWidth, sheetHeight));
    for (int row = 0; row <= rows; ++row)
        painter.drawLine(QPointF(0, row * cardHeight), QPointF(sheetWidth, row * cardHeight));
}

} // namespace

QByteArray loginCardsPdf(const std::vector<LoginCard>& cards, const QString& server)
{
    PagedSheet sheet(QStringLiteral("%1 登录卡").arg(cards.empty() ? QString() : cards.front().className));
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const int place = int(index % (columns * rows));
        if (place == 0) {
            if (index > 0)
                sheet.newSheet();
            paintCutLines(sheet.painter());
        }
        paintCard(sheet, cards[index], server, QPointF(place % columns * cardWidth, place / columns * cardHeight));
    }
    return sheet.finish();
}
