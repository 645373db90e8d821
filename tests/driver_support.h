#pragma once

// Runs tallowby-driver on a script, as a program outside the C++ code would.

#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>

#include <signal.h>

struct Run {
    int exitCode = -1;
    QList<QJsonObject> dumps;
    QString errors;
};

inline Run drive(const QStringList& lines, const QStringList& arguments = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.start(buildDir() + QStringLiteral("/tallowby-driver"), arguments);
    Run run;
    if (!driver.waitForStarted())
        return run;
    driver.write((lines.join(u'\n') + u'\n').toUtf8());
    driver.closeWriteChannel();
    if (!driver.waitForFinished(60000))
        return run;
    run.exitCode = driver.exitCode();
    run.errors = QString::fromUtf8(driver.readAllStandardError());
    for (const QByteArray& line : driver.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.dumps.append(QJsonDocument::fromJson(line).object());
    return run;
}

inline QJsonObject control(const QJsonObject& dump, const QString& name)
{
    return dump[QStringLiteral("controls")].toObject()[name].toObject();
}

// The page the dump shows: a frame 0 to 11, or -1 for the welcome picture.
inline int seenPage(const QJsonObject& dump)
{
    if (control(dump, QStringLiteral("Picture14"))[QStringLiteral("visible")].toBool())
        return -1;
    for (int page = 11; page >= 0; --page)
        if (control(dump, QStringLiteral("Frame1(%1)").arg(page))[QStringLiteral("visible")].toBool())
            return page;
    return -1;
}

// The driver's option that keeps the practice record and mistake book in a file.
inline QStringList recordOption(const QString& path)
{
    return {QStringLiteral("--record"), path};
}

// One driver line from its parts: command("type", "Text1(0)", "8") is ["type","Text1(0)","8"].
template <typename... Parts>
QString command(const Parts&... parts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{QJsonValue(parts)...}).toJson(QJsonDocument::Compact));
}

// A driver whose input is written line by line while it runs.
class LiveDriver {
public:
    explicit LiveDriver(const QStringList& arguments,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        driver.setProcessEnvironment(environment);
        driver.start(buildDir() + QStringLiteral("/tallowby-driver"), arguments);
        driver.waitForStarted();
    }
    ~LiveDriver()
    {
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();
            driver.waitForFinished();
        }
    }

    void send(const QStringList& lines) { driver.write((lines.join(u'\n') + u'\n').toUtf8()); }
    // The next line the driver answers; an empty object when none comes.
    QJsonObject answer()
    {
        while (!driver.canReadLine())
            if (!driver.waitForReadyRead(30000))
                return {};
        return QJsonDocument::fromJson(driver.readLine()).object();
    }
    void kill()
    {
        ::kill(pid_t(driver.processId()), SIGKILL);
        driver.waitForFinished();
    }
    // Ends the input and waits for the driver; what it wrote to standard error.
    QString finish()
    {
        driver.closeWriteChannel();
        driver.waitForFinished(60000);
        return QString::fromUtf8(driver.readAllStandardError());
    }

private:
    QProcess driver;
};

// The lines that mark one page of 10以内加法: one answer typed, and the page
// handed in with the second press.
QStringList markAPage(int seed)
{
    return {command("seed", seed), command("click", "10以内加法"), command("type", "Text1(0)", "0"),
            command("press", "Command2"), command("press", "Command2")};
}

QStringList markPages(int count)
{
    QStringList lines;
    for (int page = 0; page < count; ++page)
        lines += markAPage(page);
    return lines;
}
