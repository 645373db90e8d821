/*
 * Builds the main window's controls with their fixed rectangles and captions, and lists them all
 * by name for code that walks the form. The constructor sizes every control array and sets up the
 * window, tab strip, tree and welcome controls. It gives each page frame the common page
 * rectangle, then has layOutPracticePages place the practice pages, then sets up the dictionary
 * and browser pages. controls() returns pointers into this object, so its entries stay usable only
 * while the form lives and its arrays keep their size. mysub and seenPage reset and read the page
 * frames' visibility.
 */
#include "form.h"

#include "page_geometry.h"

namespace {

// Copies one Label bound to the shared metrics into each slot, so every label in an array measures
// its caption with the same TextMetrics.
std::vector<Label> labels(const TextMetrics& metrics, int count)
{
    return std::vector<Label>(count, Label(metrics));
}

// Forms the control-array name used in entries: ("Label33", 4) gives "Label33(4)".
QString indexed(const QString& name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

// The array sizes are what the pages index: ten per question row, twenty for Label9's two unit
// labels per question, nine answerFormat lines for pages 0 to 8, two dictionary boxes and twelve
// frames.
Form::Form(const TextMetrics& metrics)
    : Frame1(12)
    , contentNotice(metrics)
    , welcomeHint(metrics)
    , Label33(labels(metrics, 10))
    , Label34(labels(metrics, 10))
    , Text1(10)
    , Label2(metrics)
    , Picture13(10)
    , Line1(10)
    , Line2(10)
    , Text2(10)
    , Label3(labels(metrics, 10))
    , Label4(metrics)
    , Label5(labels(metrics, 10))
    , Label6(labels(metrics, 10))
    , Text3(10)
    , Label7(metrics)
    , Label31(metrics)
    , Label32(metrics)
    , Label8(labels(metrics, 10))
    , Label9(labels(metrics, 20))
    , Label10(labels(metrics, 10))
    , Text4(10)
    , Text5(10)
    , Label11(metrics)
    , Label12(labels(metrics, 10))
    , Label14(labels(metrics, 10))
    , Text6(10)
    , Label13(metrics)
    , Label15(labels(metrics, 10))
    , Label16(labels(metrics, 10))
    , Label17(labels(metrics, 10))
    , Text7(10)
    , Label18(metrics)
    , Label19(metrics)
    , Label20(metrics)
    , Label21(metrics)
    , Label22(labels(metrics, 10))
    , Label23(labels(metrics, 10))
    , Label24(labels(metrics, 10))
    , Label25(labels(metrics, 10))
    , Text9(10)
    , Text10(10)
    , Label26(metrics)
    , Label27(labels(metrics, 10))
    , Label28(labels(metrics, 10))
    , Label29(labels(metrics, 10))
    , Text11(10)
    , Label30(metrics)
    , answerFormat(labels(metrics, 9))
    , Text12(2)
{
    Form1 = {QStringLiteral("Tallowby  5.20.40"), {0, 0, 15480, 8415}};
    TabStrip1.rect = {3915, 1215, 11430, 7065};
    TabStrip1.captions = {"加减乘除", "时间换算", "小数运算", "找规律", "比例与分数", "四则运算", "倍数与约数",
                          "数学字典", "数学游戏", "趣味数学", "名人故事", "各年级试卷", "小升初奥数精选试题"};
    TreeView1.rect = {135, 1395, 3720, 6390};
    Picture14.rect = welcomePictureRect;
    // The width starts at 0; setCaption gives the label the width of whatever caption it later
    // receives.
    contentNotice.rect = {3915, 660, 0, 420};
    contentNotice.visible = false;
    welcomeHint.rect = {3915, 360, 0, 480};
    welcomeHint.setCaption(QString::fromUtf8(welcomeHintText));

    // Default captions for the twelve frames; openPage replaces a frame's caption with the caption
    // of the page it opens.
    const char* pageCaptions[12] = {"加减乘除", "时间转换", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12"};
    for (int page = 0; page < 12; ++page)
        Frame1[page] = {QString::fromUtf8(pageCaptions[page]), pageRect};

    // The frames already have their rectangles here; the dictionary and browser pages are set up
    // after this call.
    layOutPracticePages();

    // Both dictionary boxes share one rectangle and are multi-line, so the box that shows the text
    // covers the same area as the box that holds it.
    for (TextBox& box : Text12) {
        box.rect = dictionaryTextRect;
        box.multiLine = true;
    }
    WebBrowser1.rect = {90, 225, 11175, 6495};
}

std::vector<Form::Entry> Form::controls()
{
    std::vector<Entry> all;
    auto add = [&](const QString& name, const QString& container, ControlPointer control) {
        all.push_back({name, container, control});
    };
    // Lists each element under its indexed name in one container, so Frame1 becomes Frame1(0)
    // through Frame1(11).
    auto addArray = [&](const char* name, const QString& container, auto& array) {
        for (int i = 0; i < int(array.size()); ++i)
            add(indexed(QString::fromLatin1(name), i), container, &array[i]);
    };
    auto page = [](int index) { return indexed(QStringLiteral("Frame1"), index); };
// Each control is listed under the name of its member.
#define ADD(control, container) add(QStringLiteral(#control), container, &control)
// #controls turns the member's name into a string, so each entry is named exactly as its member is
// spelt.
#define ADD_ARRAY(controls, container) addArray(#controls, container, controls)

    // Top-level controls come first with an empty container. The frames are listed before every
    // page control that names them as its container.
    ADD(Form1, QString());
    ADD(TabStrip1, QString());
    ADD(TreeView1, QString());
    ADD(Timer1, QString());
    ADD_ARRAY(Frame1, QString());
    ADD(Picture14, QString());
    ADD(contentNotice, QString());
    ADD(welcomeHint, QString());

    ADD(Command1, page(0));
    ADD(Command2, page(0));
    ADD_ARRAY(Label33, page(0));
    ADD_ARRAY(Text1, page(0));
    ADD_ARRAY(Label34, page(0));
    ADD(Label2, page(0));
    ADD(Picture17, page(0));

    ADD(Command3, page(1));
    ADD(Command4, page(1));
    ADD_ARRAY(Picture13, page(1));
    // The hands follow the Picture13 array, so the container each hand names, Picture13(i), is
    // already listed. Hand i of both Line1 and Line2 lies in picture i.
    for (int i = 0; i < 10; ++i) {
        add(indexed(QStringLiteral("Line1"), i), indexed(QStringLiteral("Picture13"), i), &Line1[i]);
        add(indexed(QStringLiteral("Line2"), i), indexed(QStringLiteral("Picture13"), i), &Line2[i]);
    }
    ADD_ARRAY(Text2, page(1));
    ADD_ARRAY(Label3, page(1));
    ADD(Label4, page(1));

    ADD(Command5, page(2));
    ADD(Command6, page(2));
    ADD_ARRAY(Label5, page(2));
    ADD_ARRAY(Text3, page(2));
    ADD_ARRAY(Label6, page(2));
    ADD(Label7, page(2));
    ADD(Label31, page(2));
    ADD(Label32, page(2));
    ADD(Picture15, page(2));

    ADD(Command7, page(3));
    ADD(Command8, page(3));
    ADD_ARRAY(Label8, page(3));
    ADD_ARRAY(Text4, page(3));
    ADD_ARRAY(Label9, page(3));
    ADD_ARRAY(Text5, page(3));
    ADD_ARRAY(Label10, page(3));
    ADD(Label11, page(3));
    ADD(Picture16, page(3));

    ADD(Command9, page(4));
    ADD(Command10, page(4));
    ADD_ARRAY(Label12, page(4));
    ADD_ARRAY(Text6, page(4));
    ADD_ARRAY(Label14, page(4));
    ADD(Label13, page(4));
    ADD(Picture7, page(4));

    ADD(Command11, page(5));
    ADD(Command12, page(5));
    ADD_ARRAY(Label15, page(5));
    ADD_ARRAY(Label16, page(5));
    ADD_ARRAY(Text7, page(5));
    ADD_ARRAY(Label17, page(5));
    ADD(Label18, page(5));
    ADD(Picture8, page(5));

    ADD(Command13, page(6));
    ADD(Command14, page(6));
    ADD(Label19, page(6));
    ADD(Text8, page(6));
    ADD(Label20, page(6));
    ADD(Label21, page(6));
    ADD(Picture9, page(6));
    ADD(Picture10, page(6));

    ADD(Command15, page(7));
    ADD(Command16, page(7));
    ADD_ARRAY(Label22, page(7));
    ADD_ARRAY(Label23, page(7));
    ADD_ARRAY(Label24, page(7));
    ADD_ARRAY(Text9, page(7));
    ADD_ARRAY(Text10, page(7));
    ADD_ARRAY(Label25, page(7));
    ADD(Label26, page(7));

    ADD(Command17, page(8));
    ADD(Command18, page(8));
    ADD_ARRAY(Label27, page(8));
    ADD_ARRAY(Label28, page(8));
    ADD_ARRAY(Text11, page(8));
    ADD_ARRAY(Label29, page(8));
    ADD(Label30, page(8));

    // Each answerFormat line goes into its own page: answerFormat(0) into Frame1(0), up to
    // answerFormat(8) into Frame1(8).
    for (int k = 0; k < int(answerFormat.size()); ++k)
        add(indexed(QStringLiteral("answerFormat"), k), page(k), &answerFormat[k]);

    ADD_ARRAY(Text12, page(9));
    ADD(WebBrowser1, page(10));
#undef ADD
#undef ADD_ARRAY
    return all;
}

// Besides hiding them, gives every frame back pageRect, dropping any other position a page was
// given.
void Form::mysub()
{
    for (Frame& page : Frame1) {
        page.visible = false;
        page.rect = pageRect;
    }
}

// Scans from the highest frame down, so when several frames are visible the highest-numbered one
// counts. A visible welcome picture outranks all of them.
int Form::seenPage() const
{
    if (Picture14.visible)
        return -1;
    for (int page = int(Frame1.size()) - 1; page >= 0; --page)
        if (Frame1[page].visible)
            return page;
    return -1;
}
