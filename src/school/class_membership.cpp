/*
 * Keeps a pupil's class membership in one group of an INI settings file, and asks the school
 * server's gate for a class's names, a pupil's login for a PIN, or a class teacher's login role.
 * savedMembership, saveMembership and forgetMembership all work on that group, and recordPlace
 * reads it back to choose between the server address with the pupil's login and the local file
 * path. Each ask function hands askGate a question. askGate builds the address and opens a
 * connection under a name of its own. It runs the question, turns a failed connection or an
 * SqlFailure into a one-line problem, and removes the connection before returning.
 */
#include "class_membership.h"

#include "server_record.h"

#include <QSettings>
#include <QSqlDatabase>

#include <atomic>
#include <functional>

namespace {

// Every membership key sits under this one group, so forgetMembership drops them all with a single
// remove.
const QString group = QStringLiteral("class");

// Runs one question on a connection of the gate's own, opened and removed again.
GateAnswer askGate(const QString& server, const std::function<void(QSqlDatabase&, GateAnswer&)>& question)
{
    GateAnswer answer;
    // The typed server goes through serverUri with the gate's login and then through
    // serverAddress; when no address comes back, the answer carries the expected form of the
    // address and no connection is tried.
    const std::optional<ServerAddress> address = serverAddress(serverUri(server, gateLogin, gatePassword));
    if (!address) {
        answer.problem = QStringLiteral("服务器要写成 服务器[:端口]/数据库，例如 192.168.1.10/school");
        return answer;
    }
    // One counter is shared by all calls, so each connection gets its own name, e.g. gate-1 and
    // then gate-2. Because it is atomic, calls made at the same time still get distinct numbers.
    static std::atomic<int> count{0};
    const QString name = QStringLiteral("gate-%1").arg(++count);
    {
        QSqlDatabase gate = addServerConnection(*address, name);
        if (!gate.open()) {
            answer.problem = QStringLiteral("连不上学校的服务器 %1").arg(server);
        } else {
            try {
                question(gate, answer);
            } catch (const SqlFailure&) {
                answer.problem = QStringLiteral("学校的服务器 %1 上还没有班级（请老师先加好班级）").arg(server);
            }
        }
        gate.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

} // namespace

// An empty settings path means no membership. Otherwise the stored group counts as a membership
// only when both server and login are present, so a group with either of them missing reads as not
// joined.
std::optional<ClassMembership> savedMembership(const QString& settingsPath)
{
    if (settingsPath.isEmpty())
        return std::nullopt;
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(group);
    const ClassMembership membership{settings.value(QStringLiteral("server")).toString(),
                                     settings.value(QStringLiteral("class")).toString(),
                                     settings.value(QStringLiteral("name")).toString(),
                                     settings.value(QStringLiteral("login")).toString(),
                                     settings.value(QStringLiteral("password")).toString()};
    if (membership.server.isEmpty() || membership.login.isEmpty())
        return std::nullopt;
    return membership;
}

void saveMembership(const QString& settingsPath, const ClassMembership& membership)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("server"), membership.server);
    settings.setValue(QStringLiteral("class"), membership.className);
    settings.setValue(QStringLiteral("name"), membership.name);
    settings.setValue(QStringLiteral("login"), membership.login);
    settings.setValue(QStringLiteral("password"), membership.password);
}

void forgetMembership(const QString& settingsPath)
{
    QSettings(settingsPath, QSettings::IniFormat).remove(group);
}

// Once the machine has joined, the record goes to the stored server with the pupil's login. With
// no membership, or a stored server that no longer parses, serverUri gives an empty string and the
// file path is used.
QString recordPlace(const QString& settingsPath, const QString& filePath)
{
    const std::optional<ClassMembership> membership = savedMembership(settingsPath);
    const QString uri = membership ? serverUri(membership->server, membership->login, membership->password) : QString();
    return uri.isEmpty() ? filePath : uri;
}

QString serverUri(const QString& server, const QString& login, const QString& password)
{
    const std::optional<ServerAddress> address = serverAddress(QStringLiteral("postgresql://") + server.trimmed());
    return address ? address->withLogin(login, password) : QString();
}

GateAnswer askClassNames(const QString& server, const QString& className)
{
    // Capturing by reference works because askGate calls the question before it returns. An empty
    // list of names is taken to mean that the class does not exist.
    return askGate(server, [&](QSqlDatabase& gate, GateAnswer& answer) {
        answer.names = classPupils(gate, className.trimmed());
        if (answer.names.isEmpty())
            answer.problem = QStringLiteral("服务器上没有 %1 这个班").arg(className.trimmed());
    });
}

GateAnswer askPupilLogin(const QString& server, const QString& className, const QString& name, const QString& pin)
{
    return askGate(server, [&](QSqlDatabase& gate, GateAnswer& answer) {
        answer.login = pupilLogin(gate, className.trimmed(), name, pin);
        // Only ok leaves problem empty, and callers treat an empty problem as success; each other
        // outcome gets its own line for the child.
        switch (answer.login.outcome) {
        case PupilLogin::Outcome::ok:
            break;
        case PupilLogin::Outcome::wrongPin:
            answer.problem = QStringLiteral("PIN 不对，请看登录卡再输一次");
            break;
        case PupilLogin::Outcome::lockedOut:
            answer.problem = QStringLiteral("PIN 错了好几次，先等一刻钟再试，或者请老师帮忙");
            break;
        case PupilLogin::Outcome::unknown:
            answer.problem = QStringLiteral("%1 里没有 %2").arg(className.trimmed(), name);
            break;
        }
    });
}

GateAnswer askTeacherLogin(const QString& server, const QString& className)
{
    // An empty teacher login is reported the same way as a missing class.
    return askGate(server, [&](QSqlDatabase& gate, GateAnswer& answer) {
        answer.teacherLogin = classTeacher(gate, className.trimmed());
        if (answer.teacherLogin.isEmpty())
            answer.problem = QStringLiteral("服务器上没有 %1 这个班").arg(className.trimmed());
    });
}
