/*
 * A window for managing the children who share one practice record. It lists their profiles, fills
 * a name and grade field from the selected one, adds, renames and removes profiles, and sets which
 * one practises now. Each read or write goes through whatever PracticeRecord `record` returns at
 * that moment, and its answer arrives later through then(), so `profiles` and the list change only
 * inside those callbacks. `profiles` matches the list row for row, so a current row indexes
 * straight into it. `shownId` remembers which profile filled the fields, so a refresh keeps that
 * profile selected.
 */
#include "profile_window.h"
#include "window_size.h"

#include "practice_record.h"
#include "profile_choice.h"
#include "profile_store.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Long enough for any child's name or nickname, short enough for the main window's button.
constexpr int longestName = 8;

class ProfileWindow final : public QWidget {
public:
    // `record` is kept as a function and called at each use, so every read or write reaches the
    // record it returns then, not one fixed when the window was made.
    ProfileWindow(QWidget* parent, std::function<PracticeRecord&()> record, CurrentProfile& current)
        : QWidget(parent, Qt::Window), record(std::move(record)), current(current)
    {
        setObjectName(QStringLiteral("profileWindow"));
        setWindowTitle(QStringLiteral("谁在练习"));
        auto* layout = new QVBoxLayout(this);
        auto* about = new QLabel(QStringLiteral("几个孩子用同一台电脑时，每人有自己的练习记录和错题本。"
                                                "选中一个人，按“就是我”，接下来做的题就记在这个人名下。"),
                                 this);
        about->setWordWrap(true);
        layout->addWidget(about);
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("profileList"));
        layout->addWidget(list);

        auto* fields = new QFormLayout;
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("profileName"));
        name->setMaxLength(longestName);
        name->setPlaceholderText(QStringLiteral("最多 %1 个字").arg(longestName));
        fields->addRow(QStringLiteral("名字："), name);
        grade = new QComboBox(this);
        grade->setObjectName(QStringLiteral("profileGrade"));
        grade->addItems(gradeHalfYears());
        fields->addRow(QStringLiteral("年级："), grade);
        layout->addLayout(fields);

        auto* buttons = new QHBoxLayout;
        // Each button's object name, caption and handler sit in one table; the loop adds and
        // connects them in this order, left to right.
        const struct {
            const char* name;
            const char* caption;
            void (ProfileWindow::*command)();
        } commands[] = {{"chooseProfile", "就是我", &ProfileWindow::choose},
                        {"addProfile", "添加", &ProfileWindow::add},
                        {"changeProfile", "保存修改", &ProfileWindow::change},
                        {"removeProfile", "删除", &ProfileWindow::remove}};
        for (const auto& command : commands) {
            auto* button = new QPushButton(QString::fromUtf8(command.caption), this);
            button->setObjectName(QString::fromLatin1(command.name));
            button->setStyleSheet(QStringLiteral("padding: 5px 12px;"));
            connect(button, &QPushButton::clicked, this, command.command);
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        message = new QLabel(this);
        message->setObjectName(QStringLiteral("profileMessage"));
        message->setWordWrap(true);
        message->setTextInteractionFlags(Qt::TextSelectableByMouse); // a parent may copy the file's path
        layout->addWidget(message);

        connect(list, &QListWidget::currentRowChanged, this, [this](int row) { showChosen(row); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
        // Read again, not only shown again: a class joined just now brings another record and its pupil.
        connect(&current, &CurrentProfile::changed, this, [this] {
            if (isVisible())
                refresh();
        });
        resizeWithinScreen(this, {440, 400});
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        message->clear();
        // Opened again, the focus is on the names, not on the button pressed last (删除, perhaps).
        list->setFocus();
        // With no selection passed, the row shown last stays chosen, or at first the profile that
        // practises now.
        refresh();
    }

private:
    // Reads the profiles and then shows them. On a failed read, `profiles`, the list and the
    // fields keep what they had, and only the message changes.
    void refresh(int select = 0)
    {
        record().profiles().then(this, [this, select](const std::optional<std::vector<Profile>>& read) {
            if (!read) {
                tell(QStringLiteral("练习记录现在读不出来，过一会儿再试。"));
                return;
            }
            profiles = *read;
            showProfiles(select);
        });
    }

    // select: the id of the profile to choose in the list; 0: the one chosen before, at first who practises.
    void showProfiles(int select = 0)
    {
        // Example: at the first show `select` and `shownId` are 0, so the current profile is
        // chosen; after adding, `select` is the new id.
        const int chosen = select ? select : shownId ? shownId : current.id();
        // Signals stay off during the rebuild, so rows being cleared and added never reach
        // showChosen.
        list->blockSignals(true);
        list->clear();
        // If no profile has the chosen id, for example one just removed, the first row is
        // selected.
        int row = 0;
        for (std::size_t k = 0; k < profiles.size(); ++k) {
            const Profile& profile = profiles[k];
            QString text = QStringLiteral("%1（%2）").arg(profile.name, profile.grade);
            if (profile.id == current.id())
                text += QStringLiteral("　← 正在练习");
            list->addItem(text);
            if (profile.id == chosen)
                row = int(k);
        }
        list->blockSignals(false);
        // setCurrentRow emits currentRowChanged only when the row actually changes, so the fields
        // are filled by the direct call below.
        list->setCurrentRow(profiles.empty() ? -1 : row);
        showChosen(list->currentRow());
    }

    void showChosen(int row)
    {
        // An empty list gives -1; the fields then keep their previous text.
        if (row < 0 || row >= int(profiles.size()))
            return;
        shownId = profiles[row].id;
        name->setText(profiles[row].name);
        grade->setCurrentText(profiles[row].grade);
    }

    // The pointer goes into `profiles` and is invalid once a read replaces it, so change() and
    // remove() copy the profile before waiting for an answer.
    const Profile* chosenProfile() const
    {
        const int row = list->currentRow();
        return row >= 0 && row < int(profiles.size()) ? &profiles[row] : nullptr;
    }

    // The name in the field, or none with a line that says why it is refused.
    std::optional<QString> acceptableName(int exceptId)
    {
        const QString typed = name->text().trimmed();
        if (typed.isEmpty()) {
            tell(QStringLiteral("请先写上名字。"));
            return std::nullopt;
        }
        const bool taken = std::any_of(profiles.begin(), profiles.end(), [&](const Profile& profile) {
            return profile.id != exceptId && profile.name == typed;
        });
        if (taken) {
            tell(QStringLiteral("已经有一个叫“%1”的了，换一个名字吧。").arg(typed));
            return std::nullopt;
        }
        return typed;
    }

    // The child chosen sits down to practise: the window has done its work.
    void choose()
    {
        // With nothing selected, nothing happens and the window stays open.
        if (const Profile* chosen = chosenProfile()) {
            current.set(*chosen);
            close();
        }
    }

    void add()
    {
        const std::optional<QString> typed = acceptableName(0);
        if (!typed)
            return;
        // The name is captured by value because the field may be edited before the answer comes.
        record().addProfile(*typed, grade->currentText()).then(this, [this, added = *typed](int id) {
            if (id == 0) {
                tell(QStringLiteral("记录文件现在写不进去，没有添加。"));
                return;
            }
            tell(QStringLiteral("添加了 %1。要让 %1 练习，就选中 %1，再按“就是我”。").arg(added));
            // The new id is passed so that the list selects the profile just added.
            refresh(id);
        });
    }

    void change()
    {
        const Profile* chosen = chosenProfile();
        if (!chosen) {
            tell(QStringLiteral("先在上面选一个人。"));
            return;
        }
        const std::optional<QString> typed = acceptableName(chosen->id);
        if (!typed)
            return;
        const Profile changed{chosen->id, *typed, grade->currentText()};
        record().changeProfile(changed).then(this, [this, changed](bool done) {
            if (!done) {
                tell(QStringLiteral("记录文件现在写不进去，没有修改。"));
                return;
            }
            // Only when the edited profile is the one practising is CurrentProfile updated, so it
            // carries the new name and grade.
            if (current.id() == changed.id)
                current.set(changed);
            tell(QStringLiteral("改好了：%1（%2）。").arg(changed.name, changed.grade));
            refresh(changed.id);
        });
    }

    void remove()
    {
        const Profile* chosen = chosenProfile();
        if (!chosen) {
            tell(QStringLiteral("先在上面选一个人。"));
            return;
        }
        // The last remaining profile cannot be removed, so a record never ends up with none.
        if (profiles.size() < 2) {
            tell(QStringLiteral("至少要留下一个人，不能删除。"));
            return;
        }
        const Profile removed = *chosen;
        QMessageBox question(QMessageBox::Question, QStringLiteral("删除"),
                             QStringLiteral("真的要删除 %1 吗？%1 的练习记录和错题本会从程序里删掉；"
                                            "删掉之前，练习记录先存成一个表格文件，放在练习记录文件的旁边。")
                                 .arg(removed.name),
                             QMessageBox::NoButton, this);
        QPushButton* yes = question.addButton(QStringLiteral("删除"), QMessageBox::DestructiveRole);
        yes->setObjectName(QStringLiteral("confirmRemove"));
        QPushButton* no = question.addButton(QStringLiteral("不删除"), QMessageBox::RejectRole);
        no->setObjectName(QStringLiteral("cancelRemove"));
        // The default button is 不删除, so pressing Enter does not delete; closing the dialog also
        // leaves clickedButton() different from `yes`.
        question.setDefaultButton(no);
        question.exec();
        if (question.clickedButton() != yes)
            return;
        record().removeProfile(removed.id).then(this, [this, removed](const QString& aside) {
            // An empty path from removeProfile means nothing was removed.
            if (aside.isEmpty()) {
                tell(QStringLiteral("没有删除 %1：记录文件现在写不进去，或者还有练习没存进去，过一会儿再试。").arg(removed.name));
                return;
            }
            tell(QStringLiteral("删除了 %1。%1 的练习记录存在：%2").arg(removed.name, aside));
            // The removed profile is dropped locally first, so the profile that practises next is
            // picked from those that remain: the first one.
            profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                          [&](const Profile& profile) { return profile.id == removed.id; }),
                           profiles.end());
            if (current.id() == removed.id && !profiles.empty())
                current.set(profiles.front());
            // `shownId` still holds the removed id, so no row matches it and the first row is
            // selected.
            refresh();
        });
    }

    void tell(const QString& line) { message->setText(line); }

    std::function<PracticeRecord&()> record;
    CurrentProfile& current;
    // In the same order as the list's rows.
    std::vector<Profile> profiles;
    int shownId = 0; // the profile whose name and grade the fields show
    QListWidget* list;
    QLineEdit* name;
    QComboBox* grade;
    QLabel* message;
};

} // namespace

QWidget* createProfileWindow(QWidget* parent, std::function<PracticeRecord&()> record, CurrentProfile& current)
{
    return new ProfileWindow(parent, std::move(record), current);
}
