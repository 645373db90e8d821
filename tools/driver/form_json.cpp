/*
 * Turns the whole form model into one JSON object: the page state (tab, elapsed seconds, timer
 * interval, the three answer keys and the questions) at the top level, every other control under
 * its name in "controls", and the tree as its nodes plus the selected key. Each control is written
 * by a ControlToJson visitor chosen by the kind of pointer its entry holds, and each kind writes
 * its own fields, mostly with its rectangle. Nothing is kept between calls; every call builds a
 * fresh object from the model as it stands.
 */
#include "form_json.h"

#include "window_model.h"

#include <QJsonArray>

namespace {

// The four fields go straight into the control's own object, beside its other keys, not into a
// nested object.
void putRect(QJsonObject& object, const Rect& rect)
{
    object[QStringLiteral("left")] = rect.left;
    object[QStringLiteral("top")] = rect.top;
    object[QStringLiteral("width")] = rect.width;
    object[QStringLiteral("height")] = rect.height;
}

// Entries keep their order, so index i of the array is slot i of the key; an empty key gives an
// empty array.
QJsonArray keyToJson(const AnswerKey& key)
{
    QJsonArray entries;
    for (const QString& entry : key)
        entries.append(entry);
    return entries;
}

// Lowercase hex padded to at least six digits: 255 gives "#0000ff", and a value above 0xffffff
// gives more digits.
QString colorText(unsigned color)
{
    return QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0'));
}

// std::visit needs an overload for every kind the control variant can hold, so TreeView and Timer
// have one even though formToJson skips those entries.
struct ControlToJson {
    QJsonObject object;

    void operator()(const Window* window)
    {
        object[QStringLiteral("caption")] = window->caption;
        putRect(object, window->rect);
    }
    void operator()(const TabStrip* strip)
    {
        object[QStringLiteral("selected")] = strip->selected;
        object[QStringLiteral("captions")] = QJsonArray::fromStringList(strip->captions);
        putRect(object, strip->rect);
    }
    void operator()(const TreeView* tree) { putRect(object, tree->rect); }
    void operator()(const Timer* timer) { object[QStringLiteral("interval")] = timer->interval(); }
    void operator()(const Frame* frame)
    {
        object[QStringLiteral("caption")] = frame->caption;
        object[QStringLiteral("visible")] = frame->visible;
        putRect(object, frame->rect);
    }
    void operator()(const Label* label)
    {
        object[QStringLiteral("caption")] = label->caption();
        object[QStringLiteral("visible")] = label->visible;
        putRect(object, label->rect);
    }
    void operator()(const TextBox* box)
    {
        object[QStringLiteral("text")] = box->text;
        object[QStringLiteral("visible")] = box->visible;
        object[QStringLiteral("enabled")] = box->enabled;
        object[QStringLiteral("alignment")] = int(box->alignment);
        putRect(object, box->rect);
    }
    void operator()(const CommandButton* button)
    {
        object[QStringLiteral("caption")] = button->caption;
        object[QStringLiteral("visible")] = button->visible;
        object[QStringLiteral("enabled")] = button->enabled;
        putRect(object, button->rect);
    }
    void operator()(const Picture* picture)
    {
        object[QStringLiteral("visible")] = picture->visible;
        putRect(object, picture->rect);
        object[QStringLiteral("scale")] = QJsonArray{picture->scaleLeft, picture->scaleTop, picture->scaleRight,
                                                     picture->scaleBottom};
        // With no columns the "items" key is left out, rather than written with zeros.
        if (picture->items.columns > 0)
            object[QStringLiteral("items")] = QJsonObject{{QStringLiteral("columns"), picture->items.columns},
                                                          {QStringLiteral("rows"), picture->items.rows},
                                                          {QStringLiteral("shown"), picture->items.shown}};
    }
    void operator()(const Line* line)
    {
        object[QStringLiteral("x1")] = line->x1;
        object[QStringLiteral("y1")] = line->y1;
        object[QStringLiteral("x2")] = line->x2;
        object[QStringLiteral("y2")] = line->y2;
        object[QStringLiteral("color")] = colorText(line->color);
        object[QStringLiteral("width")] = line->width;
        object[QStringLiteral("visible")] = line->visible;
    }
    void operator()(const WebBrowser* browser)
    {
        object[QStringLiteral("address")] = browser->address();
        putRect(object, browser->rect);
    }
};

QJsonObject treeToJson(const TreeView& tree)
{
    QJsonArray nodes;
    // treeOrder gives indexes into nodes() in the order the tree shows them; a node names its
    // parent by key, not by position.
    for (const int index : tree.treeOrder()) {
        const TreeNode& node = tree.nodes()[index];
        nodes.append(QJsonObject{{QStringLiteral("key"), node.key},
                                 {QStringLiteral("text"), node.text},
                                 {QStringLiteral("parent"), node.parentKey},
                                 {QStringLiteral("expanded"), node.expanded}});
    }
    // A negative index means nothing is selected, and "selected" becomes JSON null.
    const int selected = tree.selectedIndex();
    return {{QStringLiteral("nodes"), nodes},
            {QStringLiteral("selected"), selected >= 0 ? QJsonValue(tree.nodes()[selected].key) : QJsonValue()}};
}

// The page's questions as values, each with its exercise type ("type"); null
// for a slot its generator wrote no value for.
QJsonArray questionsToJson(const PracticeState& state)
{
    QJsonArray questions;
    for (std::size_t slot = 0; slot < state.questions.size(); ++slot) {
        const Question& question = state.questions[slot];
        // Appending null instead of skipping keeps every array index equal to its question slot.
        if (question.keys.isEmpty()) {
            questions.append(QJsonValue());
            continue;
        }
        QJsonObject value = question.toJson();
        // questionTypes runs parallel to questions by slot; a null type leaves the "type" key out.
        if (const ExerciseType* type = state.questionTypes[slot])
            value[QStringLiteral("type")] = type->name;
        questions.append(value);
    }
    return questions;
}

} // namespace

QJsonObject formToJson(WindowModel& model)
{
    MainForm& form = model.form;
    QJsonObject controls;
    // Controls are keyed by entry name, so two entries with one name would leave only the later
    // one.
    for (const Form::Entry& entry : form.controls()) {
        if (std::holds_alternative<TreeView*>(entry.control) || std::holds_alternative<Timer*>(entry.control))
            continue; // given at the top level
        ControlToJson visitor;
        std::visit(visitor, entry.control);
        controls[entry.name] = visitor.object;
    }
    return {
        {QStringLiteral("currentTab"), form.state.currentTab},
        {QStringLiteral("elapsedSeconds"), form.state.elapsedSeconds},
        {QStringLiteral("Timer1"), QJsonObject{{QStringLiteral("interval"), form.Timer1.interval()}}},
        {QStringLiteral("mainKey"), keyToJson(form.state.mainKey())},
        {QStringLiteral("secondKey"), keyToJson(form.state.secondKey())},
        {QStringLiteral("thirdKey"), keyToJson(form.state.thirdKey())},
        {QStringLiteral("questions"), questionsToJson(form.state)},
        {QStringLiteral("controls"), controls},
        {QStringLiteral("TreeView1"), treeToJson(form.TreeView1)},
    };
}
