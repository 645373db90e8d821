/*
 * Opens a page of the tab, builds the captions and bare questions of page 8, and writes ten of
 * them into its rows with one shared mark gap.
 */
#include "divisors_tab.h"

#include "main_form.h"

// Between the words after the box and the mark, so that "√" does not touch them.
constexpr int markGap = 90;

void openDivisorsTabPage(MainForm& form, int page, const QString& caption)
{
    form.openPage(page, caption);
    form.Label32.setCaption(QStringLiteral("1"));
}

QString topicCaption(const QString& name, const char* task)
{
    return name + QStringLiteral("   ") + QString::fromUtf8(task);
}

Question topicQuestion(Family family, AnswerKind kind, const QString& before, const QString& after, const QString& key)
{
    Question question;
    question.family = family;
    question.kind = kind;
    // The answer box sits between these two pieces; operands and result stay at their defaults for
    // the caller to set.
    question.pieces = QStringList{before, after};
    question.keys = QStringList{key};
    return question;
}

void writeTopicRows(MainForm& form, const TopicQuestions& questions, int boxWidth)
{
    form.showQuestions(8, questions, {.boxWidth = boxWidth, .markGap = markGap});
}
