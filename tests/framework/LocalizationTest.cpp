/*
 * Checks localization from raw CSV text to the strings returned for keys. The first two tests use
 * the CSV parser and the language-to-column mapping alone. The others run a manager inside the
 * framework fixture: OnConfigLoaded takes the table text, Apply puts it into effect, and language
 * changes arrive as messages through QMsgCenter. The fixture records each announcement of the
 * current language, so the tests can check both the texts and the number of announcements.
 */
#include "FrameworkFixture.h"

#include "framework/CSVSerializeUtility.h"
#include "framework/LocalizationManager.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

using engine::LogType;

namespace {

// Calls the step that follows the internal conditions directly, with an empty condition map. The
// test thereby decides when a loaded table takes effect and can look at the state in between.
class TestLocalization : public LocalizationManager {
public:
    void Apply() { InternalConditionMap none; OnAllInternalConditionsFinished(none); }
};

struct LocalizationTest : FrameworkFixture {
    TestLocalization* manager = nullptr;
    TestManager<4000>* listener = nullptr;
    // A message whose body is not a LanguageId is recorded as -1, so a wrong body type fails the
    // list comparison instead of dereferencing null.
    std::vector<int> languages; // bodies of event 2001
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        manager = root->CreateManager<TestLocalization>();
        listener = root->CreateManager<TestManager<4000>>();
        ASSERT_NE(manager, nullptr);
        // Registered during set-up so that the first announcement, made by Apply or by a language
        // message, is already captured.
        QMsgCenter::Instance()->RegisterEvent(QEventIDLocalization::OnSystemLanguageChanged,
            OnEvent::Make(this, "2001", [this](int, QMsg* msg) {
                const LanguageId* l = msg->Body.As<LanguageId>();
                languages.push_back(l ? static_cast<int>(*l) : -1);
            }));
    }
    // Changes the language by message instead of calling the manager, so the manager's own
    // registration for the event is tested as well.
    void SendLanguage(LanguageId language)
    {
        QMsgCenter::Instance()->SendEvent(QEventIDLocalization::SetSystemLanguage, language, 0);
    }
};

} // namespace

TEST(CsvTable, ReadsRowsByTheHeaderAndSkipsBadLines)
{
    engine::LogCapture log;
    // Three columns are expected per line. The line ",," has only empty cells and is skipped
    // without ending the table. Quotes do not protect a comma, so b,"x,y",B does not match the
    // header and is refused with an error; the next b line then supplies the row. The empty line
    // after c ends reading, so d is not reached.
    auto table = CSVSerializeUtility::DeserializeCSV(
        "Key,CHS,EN\r\na,甲,A\n,,\nb,\"x,y\",B\rb,乙,B\rc,丙,C\n\nd,丁,D\n");
    ASSERT_EQ(table.size(), 3u); // a, b, c: LF, CR LF and CR all end lines
    EXPECT_EQ(table.Rows()[0].first, "a");
    EXPECT_EQ(*table.Find("a")->get(std::string("EN")), "A");
    EXPECT_EQ(*table.Find("a")->get(std::string("Key")), "a"); // the key column is kept too
    EXPECT_EQ(*table.Find("b")->get(std::string("CHS")), "乙"); // the quoted row was refused
    EXPECT_EQ(*table.Find("c")->get(std::string("EN")), "C");
    EXPECT_TRUE(log.Has(LogType::Error, "The length of values is not match to fields! b,\"x,y\",B"));
    EXPECT_FALSE(table.Find("d")); // after the first empty line
    EXPECT_TRUE(CSVSerializeUtility::IsLineNull(",,,"));
    EXPECT_FALSE(CSVSerializeUtility::IsLineNull(",a,"));

    log.Clear();
    // The first row with a key wins, and the later one is reported and dropped.
    auto dup = CSVSerializeUtility::DeserializeCSV("Key,CHS\nk,first\nk,second\n");
    EXPECT_EQ(*dup.Find("k")->get(std::string("CHS")), "first");
    EXPECT_TRUE(log.Has(LogType::Error, "ID is exists! k"));
    // An empty line straight after the header already ends the table, so k is not read.
    EXPECT_TRUE(CSVSerializeUtility::DeserializeCSV("Key,CHS\n\nk,v\n").empty());
    EXPECT_TRUE(CSVSerializeUtility::DeserializeCSV("").empty());
    EXPECT_TRUE(log.Has(LogType::Error, "CSV content is null or empty!"));
}

TEST(CsvTable, LanguagesMapToTheirColumns)
{
    // Several numbers share a column, such as 6, 18 and 40 for CHS. The last rows pin the
    // fallbacks: 0 and 42 give EN, while 43 and -1 give CHS.
    struct Case {
        int language;
        const char* column;
    } cases[] = { { 6, "CHS" }, { 18, "CHS" }, { 40, "CHS" }, { 41, "CHT" }, { 22, "JP" }, { 14, "FR" }, { 15, "GE" },
        { 21, "IT" }, { 23, "KR" }, { 30, "RU" }, { 34, "SP" }, { 10, "EN" }, { 0, "EN" }, { 42, "EN" }, { 43, "CHS" },
        { -1, "CHS" } };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationManager::GetLanguageConfigName(static_cast<LanguageId>(c.language)), c.column)
            << c.language;
}

TEST_F(LocalizationTest, KeysAnswerInTheCurrentLanguageAndMissingOnesAnswerThemselves)
{
    EXPECT_EQ(LocalizationManager::Instance(), manager);
    // The JP cell of the first row is left empty on purpose; the switch to Japanese below depends
    // on it.
    manager->OnConfigLoaded("Key,CHS,EN,JP\n开始,开始,Start,\n{0}个,{0}个,{0} items,{0}個\n");
    EXPECT_EQ(manager->GetText("开始"), "开始"); // nothing applied yet: the key itself, with an error
    EXPECT_TRUE(HasError("Can not find text key! 开始"));
    manager->Apply();
    EXPECT_EQ(manager->GetText("开始"), "开始");
    SendLanguage(LanguageId::English);
    EXPECT_EQ(manager->GetText("开始"), "Start");
    EXPECT_EQ(manager->GetText("{0}个", 3), "3 items");
    // Hungarian is number 18, which maps to the CHS column. The texts come from there while
    // Language still reports Hungarian.
    SendLanguage(LanguageId::Hungarian);
    EXPECT_EQ(manager->GetText("开始"), "开始");
    EXPECT_EQ(manager->Language(), LanguageId::Hungarian);
    // Clearing the log limits the count below to the switch to Japanese. The empty cell is
    // reported during the switch itself, before GetText is called, and the key then stands in for
    // the text.
    log.Clear();
    SendLanguage(LanguageId::Japanese);
    EXPECT_EQ(log.Count(LogType::Error, "The key to text is null or empty! 开始"), 1u);
    EXPECT_EQ(manager->GetText("开始"), "开始");
    EXPECT_EQ(manager->GetText("{0}个", 2), "2個");
    EXPECT_EQ(manager->GetText("无{0}", 5), "无5"); // a missing key is formatted itself
    // One entry for Apply, with the starting language 6, and one for each of the three switches:
    // 10, 18 and 22.
    EXPECT_EQ(languages, (std::vector<int> { 6, 10, 18, 22 }));
    EXPECT_EQ(LocalizedText("开始"), "开始");
}

TEST_F(LocalizationTest, ALanguageSetBeforeTheTableIsAppliedWhenItArrives)
{
    // Without a table the change is still remembered and announced. Apply later picks the FR
    // column from it and announces 14 a second time, hence the two equal entries.
    SendLanguage(LanguageId::French);
    EXPECT_EQ(languages, std::vector<int> { 14 });
    EXPECT_EQ(manager->GetText("k"), "k");
    manager->OnConfigLoaded("Key,CHS,FR\nk,钥,clé\n");
    manager->Apply();
    EXPECT_EQ(manager->GetText("k"), "clé");
    EXPECT_EQ(languages, (std::vector<int> { 14, 14 }));
    manager->OnConfigLoadFailed();
    EXPECT_TRUE(HasError("Load localization config failed!"));
    EXPECT_EQ(manager->GetText("k"), "clé"); // a failed download keeps the table
}
