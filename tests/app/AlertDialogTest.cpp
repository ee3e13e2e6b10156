/*
 * Checks that an answer from the host finds its way back to the dialog that asked. Open() sends a
 * request whose action notes "title=result" in answers, and Host() plays the reply
 * "10300#@id#@result". What counts is which dialogs are still pending afterwards.
 */
#include "AppFixture.h"

#include "app/GobalToolManager.h"

namespace {

class AlertDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        // Must run first, as it creates the root used on the next line.
        AppFixture::SetUp();
        tools = root->CreateManager<GobalToolManager>();
        ASSERT_NE(tools, nullptr);
    }
    // Opens a dialog whose answers are kept under its title; none: a dialog without an action.
    void Open(const std::string& title, bool withAction = true)
    {
        auto cmd = std::make_shared<AlertDiaglogCmd>();
        cmd->DialogTitle = title;
        cmd->DialogContent = "确认删除？";
        cmd->DialogConfirmTxt = "确定";
        cmd->DialogCancelTxe = "取消";
        // The title is captured by value, since the action runs after Open has returned.
        if (withAction)
            cmd->DialogCallback = [this, title](int result) { answers.push_back(title + "=" + std::to_string(result)); };
        root->SendEvent(QEventID::OpenDefaultAlertDialogCmd, QBody(cmd));
    }
    GobalToolManager* tools = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AlertDialogTest, RequestsAreNumberedAndSentAsJson)
{
    Open("A");
    Open("B");
    // Numbering starts at 1 with the new manager; the other tests rely on A being 1 and B being 2.
    EXPECT_EQ(replies, (std::vector<std::string> {
                           "10300#@{\"msgID\":1,\"msgTitle\":\"A\",\"msgContent\":\"确认删除？\",\"confirmBtnTxt\":\"确定\",\"cancelBtnTxt\":\"取消\"}",
                           "10300#@{\"msgID\":2,\"msgTitle\":\"B\",\"msgContent\":\"确认删除？\",\"confirmBtnTxt\":\"确定\",\"cancelBtnTxt\":\"取消\"}" }));
}

TEST_F(AlertDialogTest, AnswersOutOfOrderReachTheirOwnDialog)
{
    Open("A");
    Open("B");
    // B is answered first, so matching by order instead of by id would fail.
    Host("10300#@2#@1");
    Host("10300#@1#@0");
    EXPECT_EQ(answers, (std::vector<std::string> { "B=1", "A=0" }));
    EXPECT_EQ(tools->AlertDialogCtrl()->PendingCount(), 0u);
}

TEST_F(AlertDialogTest, DuplicateAnswerIsAnUnknownId)
{
    Open("A");
    Open("B");
    Host("10300#@2#@1");
    // The first answer has removed dialog 2, so the repeat finds nothing and B's action runs only
    // once.
    Host("10300#@2#@1");
    EXPECT_EQ(answers, std::vector<std::string> { "B=1" });
    EXPECT_TRUE(HasError("消息管理器中为包含此消息ID值:2"));
}

TEST_F(AlertDialogTest, EmptyResultDeliversZero)
{
    Open("A");
    Open("B");
    // An empty result is logged but still closes the dialog with 0, unlike the text "yes" in the
    // next test.
    Host("10300#@2#@");
    EXPECT_TRUE(HasError("返回弹窗结果异常:"));
    EXPECT_EQ(answers, std::vector<std::string> { "B=0" });
    EXPECT_FALSE(tools->AlertDialogCtrl()->IsPending(2));
}

TEST_F(AlertDialogTest, MalformedAnswersKeepTheDialogPending)
{
    Open("A");
    Open("B");
    struct Case {
        std::string answer;
        std::string error;
    };
    // An answer needs exactly two parts, an id and a result: "2" has one and "2#@1#@x" has three.
    const std::vector<Case> cases = {
        { "2", "命令解析错误！" },
        { "2#@1#@x", "命令解析错误！" },
        { "#@1", "返回的消息ID的值为空!" },
        { "x#@1", "OnAlertDialogCallback can not parse to int. x" },
        { "2#@yes", "OnAlertDialogCallback can not parse to int. yes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        log.Clear();
        Host("10300#@" + c.answer);
        EXPECT_TRUE(HasError(c.error)) << log.Dump();
        // Dialog 2 must survive each case, as the later ones are aimed at it again.
        EXPECT_TRUE(tools->AlertDialogCtrl()->IsPending(2));
    }
    EXPECT_TRUE(answers.empty());
}

TEST_F(AlertDialogTest, DialogWithoutActionIsShownAndItsAnswerLogged)
{
    Open("A", false);
    // The request goes out even without an action.
    EXPECT_EQ(replies.size(), 1u);
    Host("10300#@1#@1");
    EXPECT_TRUE(HasError("返回回调函数为空:1"));
    // The answer still removes the dialog, although there was nothing to call.
    EXPECT_EQ(tools->AlertDialogCtrl()->PendingCount(), 0u);
}

} // namespace
