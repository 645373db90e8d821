/*
 * Holds the practising profile and asks who practises: each dialog button sets CurrentProfile,
 * which emits changed only on a real difference, then accepts; FirstFrame filters every event of
 * the application until a widget of the given window paints, then queues its callback and deletes
 * itself.
 */
#include "profile_choice.h"

#include "page_font.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Waits for the first paint of any widget of the window (the window itself is
// covered by its children); a zero timer started then fires once that frame
// has been flushed.
class FirstFrame final : public QObject {
public:
    // Parented to the window, so it goes with the window if no paint ever comes.
    FirstFrame(QWidget* window, std::function<void()> then) : QObject(window), window(window), then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checking then keeps a further paint, arriving before deleteLater takes effect, from
        // running it twice.
        if (event->type() == QEvent::Paint && then && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window) {
            qApp->removeEventFilter(this);
            // With the window as context, the call is dropped if the window is gone before the
            // timer fires.
            QTimer::singleShot(0, window, std::move(then));
            then = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window;
    std::function<void()> then;
};

} // namespace

void CurrentProfile::set(const Profile& profile)
{
    if (profile.id == current.id && profile.name == current.name && profile.grade == current.grade)
        return;
    current = profile;
    emit changed(current);
}

QDialog* askWhoPractises(QWidget* window, const std::vector<Profile>& profiles, CurrentProfile& current)
{
    auto* dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("whoPractises"));
    dialog->setWindowTitle(QStringLiteral("谁在练习？"));
    // The dialog deletes itself once closed, accepted or not, so the returned pointer is only good
    // until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* question = new QLabel(QStringLiteral("谁在练习？"), dialog);
    question->setFont(fontOfSize(16));
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
    auto* hint = new QLabel(QStringLiteral("点一下自己的名字"), dialog);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(12);
    constexpr int perRow = 3;
    // Three to a row: the fifth profile, k = 4, lands at row 1, column 1.
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        const Profile& profile = profiles[k];
        auto* button = new QPushButton(profile.name + u'\n' + profile.grade, dialog);
        button->setObjectName(QStringLiteral("profile%1").arg(profile.id));
        button->setAccessibleName(profile.name);
        button->setFont(fontOfSize(12));
        button->setMinimumSize(132, 64);
        button->setCursor(Qt::PointingHandCursor);
        // Enter chooses the current profile.
        button->setDefault(profile.id == current.id());
        // profile is copied into the lambda; current is held by reference and must outlive the
        // dialog.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, &current, profile] {
            current.set(profile);
            dialog->accept();
        });
        buttons->addWidget(button, int(k) / perRow, int(k) % perRow);
    }
    layout->addLayout(buttons);
    layout->setContentsMargins(24, 16, 24, 24);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

void afterFirstFrame(QWidget* window, std::function<void()> then)
{
    // Not kept here: the window owns it, and it deletes itself after firing.
    new FirstFrame(window, std::move(then));
}
