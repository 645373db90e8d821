#include "spill_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

QJsonObject toJson(const WaitingPage& waiting)
{
    const PracticeEntry& page = waiting.page;
    QJsonArray questions;
    for (const RecordedQuestion& question : page.questions)
        questions.append(QJsonObject{{QStringLiteral("slot"), question.slot},
                                     {QStringLiteral("text"), question.text},
                                     {QStringLiteral("answer"), question.answer},
                                     {QStringLiteral("key"), question.key},
                                     {QStringLiteral("right"), question.right},
                                     {QStringLiteral("cause"), question.cause},
                                     {QStringLiteral("value"), question.value}});
    return {{QStringLiteral("token"), waiting.token},
            {QStringLiteral("profile"), page.profile},
            {QStringLiteral("submitted"), page.submitted.toString(Qt::ISODate)},
            {QStringLiteral("tab"), page.tab},
            {QStringLiteral("type"), page.exerciseType},
            {QStringLiteral("right"), page.right},
            {QStringLiteral("count"), page.questionCount},
            {QStringLiteral("seconds"), page.seconds},
            {QStringLiteral("questions"), questions}};
}

WaitingPage fromJson(const QJsonObject& json)
{
    WaitingPage waiting{{QDateTime::fromString(json[u"submitted"].toString(), Qt::ISODate), json[u"tab"].toInt(),
                         json[u"type"].toString(), json[u"right"].toInt(), json[u"count"].toInt(),
                         json[u"seconds"].toInt(), {}, json[u"profile"].toInt(defaultProfile)},
                        json[u"token"].toString()};
    for (const QJsonValue& each : json[u"questions"].toArray()) {
        const QJsonObject question = each.toObject();
        waiting.page.questions.push_back({question[u"slot"].toInt(), question[u"text"].toString(),
                                          question[u"answer"].toString(), question[u"key"].toString(),
                                          question[u"right"].toBool(), question[u"cause"].toString(),
                                          question[u"value"].toString()});
    }
    return waiting;
}

} // namespace

SpillFiles::SpillFiles(const QString& recordPath)
{
    const QString absolute = QFileInfo(recordPath).absoluteFilePath();
    const QString name = QStringLiteral("practice-record-%1.waiting")
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex().left(12)));
    places = {absolute + QStringLiteral(".waiting"),
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tallowby/") + name,
              QDir::temp().filePath(name)};
}

bool SpillFiles::keep(const WaitingPage& page)
{
    // Each page on a line of its own, begun with a line break: a line that a
    // full disk or a kill cut short spoils no other.
    const QByteArray line = '\n' + QJsonDocument(toJson(page)).toJson(QJsonDocument::Compact);
    for (const QString& place : places) {
        QDir().mkpath(QFileInfo(place).absolutePath());
        const bool existed = QFile::exists(place);
        QFile file(place);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            continue;
        const qint64 size = file.size();
        if (file.write(line) == line.size())
            return true;
        // Leave the place as it was: no empty file, no half a line.
        if (existed)
            file.resize(size);
        else
            file.remove();
    }
    return false;
}

std::vector<WaitingPage> SpillFiles::read() const
{
    std::vector<WaitingPage> pages;
    QSet<QString> tokens;
    for (const QString& place : places) {
        QFile file(place);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonDocument document = QJsonDocument::fromJson(line);
            WaitingPage page = fromJson(document.object());
            if (!document.isObject() || page.token.isEmpty() || !page.page.submitted.isValid() || tokens.contains(page.token))
                continue;
            tokens.insert(page.token);
            pages.push_back(std::move(page));
        }
    }
    // Marked order, so that the mistake book sees the answers as they came.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const WaitingPage& a, const WaitingPage& b) { return a.page.submitted < b.page.submitted; });
    return pages;
}

void SpillFiles::removeAll()
{
    for (const QString& place : places)
        QFile::remove(place);
}

QStringList SpillFiles::files() const
{
    QStringList existing;
    for (const QString& place : places)
        if (QFile::exists(place))
            existing.append(place);
    return existing;
}
