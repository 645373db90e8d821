#pragma once

#include <QFont>
#include <QLineEdit>

// An answer box of a practice page. Once its page is marked it shows what
// the pupil typed from its start, and in smaller type where the whole of it
// would not fit: "上午10:45" is never seen as "午10:45".
class AnswerBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit AnswerBox(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showWhole();

    QFont ownFont; // as the window sets it
    bool fitting = false;
};
