#include "catalogue.h"

#include "type_table.h"

#include <algorithm>

// The catalogue is the program's fixed table of contents: what the tab strip
// and the topic tree offer, and which procedure builds the page for a name.

TopicCategory::TopicCategory(const char* key, const char* text, int lastRow)
    : key(QString::fromUtf8(key)), text(QString::fromUtf8(text)), lastRow(lastRow)
{
}

QStringList TopicTab::exerciseTypes() const
{
    QStringList types;
    for (const TopicCategory& category : categories)
        types += category.exerciseTypes;
    return types;
}

namespace {

std::vector<TopicTab> makeTabs()
{
    // Tabs, categories and the last row each category reads.
    return {
        {1, "加减乘除", 14, {
            {"a", "加法", 14},
            {"b", "减法", 14},
            {"c", "乘法", 12},
            {"d", "除法", 12},
        }},
        {2, "时间换算", 12, {
            {"a1", "时间转换", 12},
            {"b1", "求时间间隔", 3},
            {"c1", "时间计算", 5},
            {"d1", "人民币计算", 7},
        }},
        {3, "小数运算", 15, {
            {"a1", "小数加法", 15},
            {"b1", "小数减法", 15},
            {"c1", "小数乘法", 15},
            {"d1", "小数除法", 12},
        }},
        {4, "找规律", 5, {
            {"a1", "规律运算", 3},
            {"b1", "比较多少", 4},
            {"c1", "数字排序", 3},
            {"d1", "求补数", 3},
            {"e1", "求平均数", 3},
            {"f1", "求余数", 3},
            {"g1", "求平方和立方", 3},
        }},
        {5, "比例与分数", 25, {
            {"a1", "分数", 25},
            {"b1", "比和比例", 3},
            {"c1", "分数转小数", 3},
        }},
        {6, "四则运算", 16, {
            {"a1", "四则运算", 15},
            {"b1", "一元一次方程", 8},
        }},
        {7, "倍数与约数", 8, {
            {"a1", "最大公因数", 3},
            {"b1", "最小公倍数", 3},
            {"c1", "分解质因数", 3},
            {"d1", "利息计算", 7},
            {"e1", "读数字", 3},
            {"f1", "写数字", 3},
        }},
        {8, "数学字典", 51, {
            {"a1", "显示全部内容", 1},
            {"b1", "数学概念", 51},
            {"c1", "关系表达", 17},
            {"d1", "公式大全", 3},
        }},
        {9, "数学游戏", 4, {
            {"a1", "适合一年级的游戏", 4},
            {"b1", "适合二年级的游戏", 4},
            {"c1", "适合三年级的游戏", 4},
            {"d1", "适合四年级的游戏", 4},
            {"e1", "适合五六年级的游戏", 4},
            {"f1", "退出游戏", 0},
        }},
        {10, "趣味数学", 27, {
            {"a1", "趣味数学", 27},
        }},
        {11, "名人故事", 28, {
            {"a1", "名人故事", 28},
        }},
        {12, "各年级试卷", 28, {
            {"a1", "各年级数学试卷", 28},
        }},
        {13, "小升初奥数精选试题", 28, {
            {"a1", "小升初奥数试题及答案", 28},
        }},
    };
}

// A run of one category's exercise types, in tree order: the first to the
// last, counted from 1 (0: to the category's end).
struct CategoryRun {
    const char* category;
    int first = 1;
    int last = 0;
};

// A practice tab's list: the runs of its tree whose names it holds, in the
// list's order. Its names stand joined by ",".
struct PracticeList {
    int number;
    int tab;
    ProcedureId procedure;
    std::vector<CategoryRun> runs;
    bool hidesRoundingHint;
};

using P = ProcedureId;

const PracticeList practiceLists[] = {
    // number, tab, procedure, the runs of the tree it names, whether it hides page 2's rounding hint
    {1, 1, P::myframe0, {{"a"}}, false},
    {2, 1, P::myframe0, {{"b"}}, false},
    {3, 1, P::myframe0, {{"c"}}, false},
    {4, 1, P::myframe0, {{"d"}}, false},
    {5, 2, P::myframe1, {{"a1"}}, false},
    {6, 2, P::myframe1, {{"b1"}, {"c1"}}, false},
    {7, 2, P::myframe1, {{"d1"}}, false},
    {8, 3, P::myframe14, {{"a1"}}, false},
    {9, 3, P::myframe14, {{"b1"}}, false},
    {10, 3, P::myframe14, {{"c1"}}, false},
    {11, 3, P::myframe14, {{"d1"}}, false},
    {12, 4, P::myframe15, {{"a1"}}, false},
    {13, 4, P::myframe15, {{"f1"}, {"b1"}, {"c1"}, {"d1"}, {"e1"}, {"g1"}}, false},
    // 分子为任意加法（简单） and （中等） stand in both lists of the tab: a click
    // on either builds its page twice, and the second stays.
    {14, 5, P::myframe17, {{"a1", 1, 14}}, false},
    {15, 5, P::myframe17, {{"b1"}, {"c1"}, {"a1", 7, 8}, {"a1", 15}}, false},
    {16, 6, P::myframe16, {{"a1", 1, 8}}, true},
    {17, 6, P::myframe16, {{"b1"}, {"a1", 9}}, true},
    {18, 7, P::myframe18, {{"a1", 1, 2}}, true},
    {19, 7, P::myframe18, {{"a1", 3}, {"b1"}, {"c1"}, {"d1"}, {"e1"}, {"f1"}}, true},
};

// The lists have always held a few stray characters, which the substring
// search of the dispatch reads like any other: what follows these names in
// their list instead of ",", the separator (nothing after the last name).
struct StrayCharacters {
    int list;
    const char* after;
    const char* text;
};

const StrayCharacters strayCharacters[] = {
    {15, "分子为任意乘法（中等）", "，"},
    {15, "分子为任意乘法（较难）", "，"},
    {16, "加减混合运算（中等）", "）"},
    {19, "读数字（简单）", "，"},
};

QString textAfter(int list, const QString& name, bool last)
{
    for (const StrayCharacters& stray : strayCharacters)
        if (stray.list == list && name == QString::fromUtf8(stray.after))
            return QString::fromUtf8(stray.text);
    return last ? QString() : QStringLiteral(",");
}

QString namesOf(const PracticeList& list, const TopicTab& tab)
{
    QStringList names;
    for (const CategoryRun& run : list.runs) {
        for (const TopicCategory& category : tab.categories) {
            if (category.key != QLatin1String(run.category))
                continue;
            const int last = run.last > 0 ? run.last : int(category.exerciseTypes.size());
            names += category.exerciseTypes.mid(run.first - 1, last - run.first + 1);
        }
    }
    QString text;
    for (qsizetype k = 0; k < names.size(); ++k)
        text += names[k] + textAfter(list.number, names[k], k + 1 == names.size());
    return text;
}

std::vector<DispatchList> makeDispatchLists()
{
    std::vector<DispatchList> lists;
    for (const PracticeList& list : practiceLists)
        lists.push_back(
            {list.number, list.tab, list.procedure, namesOf(list, ExerciseCatalogue::tab(list.tab)), list.hidesRoundingHint});
    // The library's lists: the titles of its pages, as its viewers know them.
    const DispatchList library[] = {
        {20, 8, P::myframe19,
         "1、加法交换律,2、加法结合律,3、乘法交换律,4、乘法结合律,5、乘法分配律,6、除法的性质,7、等式,显示全部内容,8、方程式,"
         "9、一元一次方程式,10、分数,11、分数的加减法则,12、分数大小的比较,13、分数乘整数,14、分数乘分数,15、分数除以整数,"
         "16、真分数，17、假分数,18、带分数,19、分数的基本性质,20、一个数除以分数,21、甲数除以乙数,22、比,23、比例,"
         "24、比例的基本性质,25、解比例,26、正比例,27、反比例,28、百分数,29、小数化成百分数,30、百分数化成小数,"
         "31、分数化成百分数,32、百分数化成分数,32、最大公约数,33、互质数,34、最小公倍数,35、通分,36、约分,37、最简分数,"
         "38、偶数和奇数", true},
        {21, 8, P::myframe19,
         "39、质数,40、合数,41、利息,42、利率,43、自然数,44、循环小数,45、不循环小数,46、无限不循环小数,47、代数,"
         "48、代数式,49、和倍问题,50、差倍问题,51、植树问题,52、盈亏问题,53、相遇问题,54、追及问题,55、流水问题，"
         "56、浓度问题,57、利润与折扣问题 ,58、单位间进率,59、面积单位换算  ,60、体(容)积单位换算,61、重量单位换算,"
         "62、人民币单位换算 ,63、时间单位换算,64、小学常用公式", true},
        {22, 9, P::myframe110,
         "10以内的加减法,小熊分饼,智取礼物,退出", true},
        {23, 9, P::myframe110,
         "5位数读法比大小,一步计算应用题,小时、分、秒综合练习,复合应用题,显示全部内容,求未知数x,计算应用题,有余数除法,青蛙数学问答赛,"
         "数字大小顺序,倍数,棱柱体的体积,解一元方程", true},
        {24, 11, P::myframe111,
         "祖冲之的故事,刘徽的故事,张衡的故事,秦九韶的故事,杨辉的故事,华罗庚的故事,陈景润的故事,苏步青的故事,陈省身的故事,熊庆来的故事,"
         "高斯的故事,欧拉的故事,阿基米德的故事,毕达哥拉斯的故事,牛顿的故事,笛卡尔的故事,欧几里得的故事,帕斯卡的故事,费马的故事,莱布尼茨的故事", true},
        {25, 11, P::myframe111,
         "赵爽的故事,李善兰的故事,吴文俊的故事,希帕蒂娅的故事,拉马努金的故事,阿贝尔的故事,伽罗瓦的故事", true},
        {26, 10, P::myframe112,
         "捉迷藏智力题,捉迷藏智力题答案,取硬币胜利的方法,取硬币胜利的方法答案,100个乒乓球,100个乒乓球答案,计算鱼的条数,计算鱼的条数答案,"
         "哪一元不见了,哪一元不见了答案,计算年龄,计算年龄答案,吹牛的侦探,吹牛的侦探答案,盲人买袜子,盲人买袜子答案,第1995个数字是几,"
         "第1995个数字是几答案,测量金字塔的高度,测量金字塔的高度答案", true},
        {27, 10, P::myframe112,
         "测量金字塔的高度,测量金字塔的高度答案,计算垃圾桶的重量,计算垃圾桶的重量答案,三个司机开两辆车,三个司机开两辆车答案,出售水果和图书,"
         "出售水果和图书答案", true},
        {28, 12, P::myframe113,
         "一年级数学上册期中考试卷,一年级数学上册期末考试卷,一年级数学下册期中考试卷,一年级数学下册期末考试卷,二年级数学上册期中考试卷,"
         "二年级数学上册期末考试卷,二年级数学下册期中考试卷,二年级数学下册期末考试卷,三年级数学上册期中考试卷,三年级数学上册期末考试卷,"
         "三年级数学下册期中考试卷,三年级数学下册期末考试卷", true},
        {29, 12, P::myframe113,
         "四年级数学上册期中考试卷,四年级数学上册期末考试卷,四年级数学下册期中考试卷,四年级数学下册期末考试卷,五年级数学上册期中考试卷,"
         "五年级数学上册期末考试卷,五年级数学下册期中考试卷,五年级数学下册期末考试卷,六年级数学上册期中考试卷,六年级数学上册期末考试卷,"
         "六年级数学下册期中考试卷,六年级数学下册期末考试卷", true},
        {30, 13, P::myframe114,
         "小升初奥数试题及答案⑴,小升初奥数试题及答案⑵,小升初奥数试题及答案⑶,小升初奥数试题及答案⑷,小升初奥数试题及答案⑸,"
         "小升初奥数试题及答案⑹,小升初奥数试题及答案⑺,小升初奥数试题及答案⑻,小升初奥数试题及答案⑼,小升初奥数试题及答案⑽,"
         "小升初奥数试题及答案⑾,小升初奥数试题及答案⑿", true},
        {31, 13, P::myframe114,
         "小升初奥数试题及答案⒀,小升初奥数试题及答案⒁,小升初奥数试题及答案⒂,小升初奥数试题及答案⒃,小升初奥数试题及答案⒄,"
         "小升初奥数试题及答案⒅,小升初奥数试题及答案⒆,小升初奥数试题及答案⒇,六年级奥数试题1,六年级奥数试题2,六年级奥数试题3,"
         "六年级奥数试题4,六年级奥数试题5,六年级奥数试题6,六年级奥数试题7,六年级奥数试题8", true},
    };
    for (const DispatchList& list : library)
        lists.push_back(list);
    return lists;
}

} // namespace

namespace ExerciseCatalogue {

const std::vector<TopicTab>& tabs()
{
    static const std::vector<TopicTab> all = [] {
        std::vector<TopicTab> made = makeTabs();
        // A practice category's leaves are its exercise types, in the order of
        // their table; the tree reads as many rows as they fill, at the least.
        for (const ExerciseType& type : ExerciseTypes::all()) {
            TopicTab& tab = made[std::size_t(type.tab - 1)];
            for (TopicCategory& category : tab.categories) {
                if (category.key != type.category)
                    continue;
                category.exerciseTypes.append(type.name);
                category.lastRow = std::max(category.lastRow, int(category.exerciseTypes.size()));
                tab.rowsRead = std::max(tab.rowsRead, category.lastRow);
            }
        }
        return made;
    }();
    return all;
}

const TopicTab& tab(int number)
{
    const auto& all = tabs();
    return number >= 1 && number <= int(all.size()) ? all[number - 1] : all.front();
}

const std::vector<DispatchList>& dispatchLists()
{
    static const std::vector<DispatchList> all = makeDispatchLists();
    return all;
}

const DispatchList& dispatchList(int number)
{
    return dispatchLists().at(number - 1);
}

const std::vector<ExerciseRename>& renames()
{
    static const std::vector<ExerciseRename> all = [] {
        std::vector<ExerciseRename> made;
        for (const ExerciseType& type : ExerciseTypes::all())
            for (const QString& formerName : type.formerNames)
                made.push_back({type.tab, formerName, type.name});
        return made;
    }();
    return all;
}

QString currentName(const QString& name, int tab)
{
    for (const ExerciseRename& rename : renames())
        if (rename.oldName == name && (tab == 0 || rename.tab == tab))
            return rename.newName;
    return name;
}

} // namespace ExerciseCatalogue
