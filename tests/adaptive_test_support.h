#pragma once

// 智能练习 in the tests that drive the real window.

#include "adaptive_practice.h"
#include "adaptive_window.h"
#include "main_window.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Shows the window where it is not shown yet, and opens 智能练习 with its button.
inline AdaptiveWindow* openAdaptive(MainWindow& window)
{
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
    }
    QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("adaptiveButton"))), Qt::LeftButton);
    auto* dialog = window.findChild<AdaptiveWindow*>(QStringLiteral("adaptiveWindow"));
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    // The list is filled once the ratings are learnt from the record.
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
    auto* start = dialog->findChild<QPushButton*>(QStringLiteral("startRound"));
    if (!QTest::qWaitFor([&] { return list->count() > 0 && start->isEnabled(); }))
        return nullptr;
    return dialog;
}

// Chooses the strand's row with a click and presses 开始.
inline void startRound(AdaptiveWindow* dialog, const QString& strand)
{
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
    const int row = int(AdaptivePractice::strands().indexOf(strand));
    QVERIFY(row >= 0 && row < list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCOMPARE(dialog->chosenStrand(), strand);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("startRound")), Qt::LeftButton);
}
