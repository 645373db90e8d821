#pragma once

#include "drawings.h"
#include "library_history.h"
#include "profile_choice.h"
#include "qt_text_metrics.h"
#include "strand_levels.h"
#include "today_plan.h"
#include "tree_marks.h"
#include "twips.h"
#include "window_model.h"

#include <QFuture>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AdaptivePractice;
class AdaptiveWindow;
struct LearntRatings;
class BrowserHost;
class MarkLabel;
class PracticeRecord;
class TodayPlugin;
struct RecordAccess;
struct RecordStatus;
struct BookType;

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTreeWidget;

// The Qt view of the main window. It decides nothing: it forwards every event
// to the form model and then renders the model onto its widgets.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    // programFolder: the folder that holds data.db and the library pages.
    // recordPath: the practice record's file; none is kept when it is empty.
    // settingsPath: the file that remembers the window's size and place between
    // runs; the window opens fitted to the screen and remembers nothing when it is empty.
    explicit MainWindow(const QString& programFolder, const QString& recordPath = {}, const QString& settingsPath = {});
    ~MainWindow() override;

    // The user's file for settingsPath.
    static QString defaultSettingsPath();

    WindowModel& model() { return windowModel; }
    // The widget that shows a control, by the control's name ("Text1(3)", "TreeView1").
    QWidget* widget(const QString& controlName) const;
    // Brings every widget in line with the model.
    void render();
    // How the form is scaled to fill the window.
    Zoom zoom() const { return currentZoom; }

    // Ctrl+P: the page in view on paper, its questions and then its answers.
    void printPage();
    // Ctrl+R: the 练习记录 window.
    void showRecord();
    // Ctrl+E: the 错题本 window.
    void showMistakeBook();
    // A review round of the mistake book: a page of the type on its tab, its
    // first questions these stored ones asked again.
    void reviewMistakes(int tab, const QString& exerciseType, const QStringList& values);
    // 智能练习: the strands with where the child stands in each, and a round of the one chosen.
    void showAdaptive();
    // F1: how to practise, how the answers are marked, the keys; and the About box.
    void showHelp();
    // 谁在练习: add, change and remove the children who share the record, and choose one.
    void showProfiles();
    // 班级: a teacher's view of the class's week; its button shows beside 练习记录
    // while the record is on a school's server.
    void showClass();
    // The child who practises now: every marked page, the 练习记录 window and
    // the mistake book are this profile's. It tells when it changes.
    CurrentProfile& currentProfile() { return whoPractises; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();
    // Shows a window the window opened, in front and active.
    static void bringForward(QWidget* window);
    // The smallest zoom at which the tabs' captions can still be read.
    Zoom smallestReadableZoom() const;
    // The largest zoom at which the form fits into room, but no smaller than can be read.
    Zoom zoomFitting(QSize room) const;
    // The widget that holds the form, in a view that scrolls when the window is smaller than the form.
    QWidget* createCanvas();
    void applyZoom(Zoom zoom);
    void placeTabBar();
    // Places a widget of the window's own, one the form does not know, at this
    // rectangle of the form; it follows the zoom. Placed again, it moves.
    void place(QWidget* widget, const Rect& rect);
    // Gives a widget this font at the window's zoom; it follows the zoom.
    void setFormFont(QWidget* widget, const QFont& font);
    QFont zoomedFont(const QFont& font);
    Drawings& drawingsForZoom();
    void buildWidgets();
    void buildCommands();
    void buildBrowserButtons();
    void keepRecord(const MarkedPage& page);
    PracticeRecord& openedRecord();
    // Whether there is a record to read: open already, on a class's server,
    // or a file made by an earlier run. A first run has none until it marks a page.
    bool recordToRead() const;
    // Moves the record, with the pupil and the page in view, to the class's
    // server (the pupil's address there) or, for an empty `server`, back to
    // this computer's file; returns why it cannot now, empty once it moved.
    QString moveRecord(const QString& server);
    // The ratings of 智能练习 are learnt again from the record when next needed.
    void forgetRatings();
    // The record's line under the title, and the question before quitting (main_window_record.cpp).
    void renderRecordStatus(const RecordStatus& status);
    // False when the pupil chooses to stay rather than lose pages that no file could keep.
    bool mayQuit();
    // The profile: read once the first frame is on the screen, asked when the record holds several.
    void watchProfile();
    void readProfiles();
    // Who practises is read from the record: found there, or the child there was.
    void whoPractisesKnown(const std::optional<Profile>& found);
    // The page, the windows, the stars and 今日练习 follow who practises; the
    // same pupil keeps the pages open, as after a move of the record.
    void followWhoPractises(bool samePupil);
    // The profile whose page is the newest in the record; the first when none has a page.
    void findPractisedLast(const std::vector<Profile>& profiles, std::function<void(const Profile&)> found);
    void renderProfileButton();
    void renderClassButton();
    RecordAccess recordAccess();
    // 生成周报: asks where to save the current child's report of this week, then writes it.
    void saveWeeklyReport(QWidget* parent);
    void printMistakes(const std::vector<BookType>& due);
    void build(const Form::Entry& entry);
    // Builds the controls of every page that has just been shown for the first time.
    bool buildShownPages();
    void setUpPracticePage(int page);
    QWidget* createWidget(const Form::Entry& entry, QWidget* container);
    QWidget* widgetOf(Form::ControlPointer control) const;
    void connectAnswerBox(QLineEdit* box, TextBox& model);
    void hideCoveredPages();
    // The marks of the page in view (main_window_marks.cpp).
    bool isMark(const Label* label);
    void layOutMarks();
    void renderTree();
    void rebuildTree();
    void renderClock();
    void renderClockLine();
    void renderAnswerBoxNames();
    void renderBrowserButtons();
    void treeClicked();
    void buttonClicked(const QString& name);
    // Page 10: a link followed in a library page opens its address as the
    // viewers do; the tree and the history follow each page opened.
    void followLink(const QString& address);
    void followLibraryPage();
    void goThroughBrowserHistory(int steps);
    void focusFirstOpenBox();
    // The open answer boxes of the practice page in view, question by question.
    std::vector<QLineEdit*> openBoxes();
    // Enter in an answer box: on to the next open box, from the last to the submit button.
    void enterPressedIn(QLineEdit* box);
    bool showsTooltipOfCutTitle(QEvent* event);
    // The pupil's progress (main_window_progress.cpp): the tree's marks and 今日练习.
    void buildProgressControls();
    void setUpTreeMarks();
    void loadProgress();
    void progressRead();
    void renderTreeMarks();
    void showTodayPlan();
    void renderTodayPlan();
    void openPlanItem(const PlanItem& item);
    // Opens the review round of the type's due mistakes.
    void openMistakeReview(int tab, const QString& exerciseType);
    void openExerciseType(int tab, const QString& exerciseType);
    // 智能练习 (main_window_adaptive.cpp): the dialog, the round, the line after marking.
    void buildStandingLine();
    // Runs `then` once the ratings are learnt from the record: at once after the first time.
    void withRatings(std::function<void()> then);
    void ratingsLearnt(LearntRatings learnt, const std::vector<Profile>& profiles, bool whole);
    std::vector<Profile> withWhoPractises(std::vector<Profile> profiles) const;
    void renderAdaptiveWindow();
    void chooseChallenge(int level);
    void startRound(const QString& strand);
    void learnFromMarkedPage(const MarkedPage& page, const PracticeEntry& entry);
    void renderStandingLine();
    // The child's level in each strand by day, once the ratings are learnt.
    QFuture<std::vector<StrandLevels>> askStrandLevels(int profile);

    // The steps of the tree's branches, in twips: narrow, so that long titles fit beside them.
    static constexpr int treeIndentation = 180;
    // The tabs' captions, the smallest type of the form, in points at zoom 1.
    static constexpr double tabCaptionPoints = 9;
    // What a tree item holds beside its text: the node's index (Qt::UserRole) and key.
    static constexpr int nodeKeyRole = Qt::UserRole + 1;

    // First: the leaf table and the welcome picture are read on worker threads
    // while the rest of the window is built.
    std::future<std::unique_ptr<ContentStore>> contentReading;
    Drawings drawings;
    std::optional<Drawings> sharperDrawings; // once the window is zoomed beyond the drawings' pixels
    QFont pageFont;
    QtTextMetrics metrics;
    WindowModel windowModel;

    QTimer clock;
    int clockStarts = -1;
    int treeRevision = -1;
    // How the pupil left the tree of a tab: scrolled so far (in rows), these
    // branches folded (by node key). The widget is rebuilt for every tab.
    struct TreePlace {
        int scroll = 0;
        QStringList folded;
    };
    std::map<int, TreePlace> treePlaces; // by tab
    int treeTab = 0;                     // the tab whose nodes the widget holds
    bool rendering = false; // widget signals caused by render() are not pupil events

    QString settingsPath;
    QString styleSheetAtOne; // the window's style sheet at zoom 1
    Zoom currentZoom;
    Zoom readableZoom; // the smallest the form is drawn at
    QScrollArea* scroller = nullptr;
    QWidget* canvas = nullptr; // holds the form, centred in the window
    std::vector<std::pair<QWidget*, Rect>> placedWidgets;
    std::map<QWidget*, QFont> formFonts; // each widget's font at zoom 1
    std::map<QString, QFont> zoomedFonts; // by the key of the font at zoom 1

    QTabBar* tabBar = nullptr;
    QTreeWidget* tree = nullptr;
    QLabel* hint = nullptr;
    QLabel* notice = nullptr;
    QLabel* clockLine = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    BrowserHost* browser = nullptr;
    LibraryHistory libraryHistory;
    int libraryNavigation = 0; // the last of WebBrowser1's navigations the tree and the history followed
    QDialog* helpWindow = nullptr;
    std::map<QString, QWidget*> widgets;
    std::map<QString, std::vector<Form::Entry>> unbuiltPages; // by page name, in building order
    std::vector<std::pair<Form::ControlPointer, QWidget*>> bindings;

    QString recordPath;
    std::optional<QString> ownRecordPath; // this computer's record, kept once the record moves
    bool recordMoving = false; // moved to another place; its pupil not read yet
    std::unique_ptr<PracticeRecord> record; // opened when first needed
    QLabel* recordLine = nullptr; // shown while marked pages wait to be written
    QWidget* recordWindow = nullptr;
    CurrentProfile whoPractises;
    int pagesOwner = 0; // the profile whose pages are open in the window
    QWidget* profileWindow = nullptr;
    QWidget* classWindow = nullptr;
    QWidget* mistakeBookWindow = nullptr;

    // What the record says of the pupil, read after the first frame and after each page marked.
    struct Progress {
        bool asked = false;
        bool read = false;
        bool planWanted = false; // 今日练习 was pressed before the record answered
        bool profilesPending = false; // who practises is still being read: nothing is read for anyone else
        TreeMarks marks;
        std::vector<PracticeEntry> pages; // newest first
        std::vector<Mistake> mistakes;    // due today
        std::vector<PlanItem> plan;
        QDateTime planMade;
    } progress;
    QCheckBox* ownGradeOnly = nullptr;
    QWidget* todayWindow = nullptr;
    TodayPlugin* todayPlugin = nullptr; // the plugin that made todayWindow

    // 智能练习: learnt from the whole record the first time it is needed.
    std::unique_ptr<AdaptivePractice> adaptive;
    struct {
        bool asked = false;
        bool read = false;
        std::vector<std::function<void()>> waiting;
    } ratings;
    AdaptiveWindow* adaptiveWindow = nullptr;
    // The line after marking a round, shown while that round's page is in view.
    MarkLabel* standingLine = nullptr;
    struct {
        QString line;
        std::shared_ptr<const PageSnapshot> page;
    } standing;
};
