#pragma once

// Shared by the tests that drive the real window.

#include "main_window.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

// Clicks the first tree node with this text, as the pupil does.
inline void clickNode(MainWindow& window, const QString& text)
{
    auto* tree = static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")));
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->scrollToItem(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
}

// Answers the whole-number page in view with its keys, the first `wrong`
// of them with 99 instead, and hands it in with 提交答案.
inline void answerAndSubmit(MainWindow& window, int wrong = 0)
{
    MainForm& form = window.model().form;
    for (int i = 0; i < 10; ++i)
        form.Text1[i].text = i < wrong ? QStringLiteral("99") : form.state.mainKey()[i];
    QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command2"))), Qt::LeftButton);
}

// Opens a page of this whole-number type and marks it all right.
inline void markAPage(MainWindow& window, const QString& type)
{
    clickNode(window, type);
    answerAndSubmit(window);
}

// Saves a picture of the widget into the folder TALLOWBY_TEST_SCREENSHOTS
// names, for a person to look at; without it, nothing.
inline void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TALLOWBY_TEST_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + u'/' + name);
}

// The name of a control of the form, as the window knows its widget.
inline QString controlName(MainForm& form, Form::ControlPointer control)
{
    for (const Form::Entry& entry : form.controls())
        if (entry.control == control)
            return entry.name;
    return {};
}

// The window's cache and temporary folders on the record's disk, as they
// usually share one (or, in a folder that cannot be made, nowhere); as it was
// again when it goes.
class OneDisk {
public:
    explicit OneDisk(const QString& folder)
        : cache(qgetenv("XDG_CACHE_HOME")), temporary(qgetenv("TMPDIR")), testMode(QStandardPaths::isTestModeEnabled())
    {
        QStandardPaths::setTestModeEnabled(false); // which would put the cache elsewhere
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder + QStringLiteral("/cache")));
        qputenv("TMPDIR", QFile::encodeName(folder + QStringLiteral("/tmp")));
        QDir().mkpath(folder + QStringLiteral("/tmp"));
    }
    ~OneDisk()
    {
        QStandardPaths::setTestModeEnabled(testMode);
        for (const auto& [name, value] : {std::pair{"XDG_CACHE_HOME", cache}, std::pair{"TMPDIR", temporary}}) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    OneDisk(const OneDisk&) = delete;
    OneDisk& operator=(const OneDisk&) = delete;

private:
    QByteArray cache;
    QByteArray temporary;
    bool testMode;
};
