/*
 * Follows a purchase from the store's Purchase call, through the dialog it raises, to the answer
 * in the future. The fixture starts the store with one consumable and one non-consumable, collects
 * what onPurchaseCompleted delivers in `granted`, and gives each test the newest dialog through
 * Asked. A test then presses a button and runs a frame before reading the future, because the
 * answer is not there yet when the click returns. Other tests cover requests that open no dialog,
 * conditions that change while one is open, and what the dialog covers and draws.
 */
#include "services/overlays/purchase_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "services/local_purchases.h"
#include "services/overlays/overlay_kit.h"
#include "services/services.h"
#include "services/testing/overlay_test.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using overlays::PurchaseDialog;
using testing::RunUntilDone;

// Purchases asked of the player the way a window asks, on a headless output.
class PurchaseDialogTest : public ::testing::Test {
 protected:
  // The asserts here are fatal, and GoogleTest skips a test's body after a fatal failure in SetUp,
  // so no test runs against a store that did not start.
  void SetUp() override {
    testing::UseOverlaysHeadless();
    // "coins_small_pack" is absent from this catalogue, and the refusal test depends on that.
    auto start = store().Start(
        {{"gems_medium_pack", ProductType::Consumable}, {"product_steel_pass", ProductType::NonConsumable}});
    ASSERT_TRUE(RunUntilDone(world, start));
    ASSERT_TRUE(start.Get().status.ok);
    store().onPurchaseCompleted.Subscribe([this](const Transaction& t) { granted.push_back(t.productId); });
  }
  static Purchases& store() { return Services::purchases(); }
  // Asks for a purchase and runs the frame that shows its dialog.
  PurchaseDialog& Asked(const std::string& productId, engine::Future<PurchaseResult>& result) {
    result = store().Purchase(productId);
    world.RunFrames(1);
    // Several dialogs can be open at once, so the last one found is taken as the one just asked
    // for. The test with two sheets checks that its second call really got a different object.
    std::vector<PurchaseDialog*> dialogs = engine::FindObjectsOfType<PurchaseDialog>();
    EXPECT_FALSE(dialogs.empty());
    return *dialogs.back();
  }
  bool Gone() {
    // Destruction may lag behind the player's choice, hence the bounded wait. The condition is
    // that no dialog is left at all, so a second open sheet would keep it from being met.
    return world.RunUntil([] { return engine::FindObjectOfType<PurchaseDialog>() == nullptr; }, 60);
  }

  HeadlessWorld world;
  std::vector<std::string> granted;
};

TEST_F(PurchaseDialogTest, ConfirmCompletesThePurchaseOnALaterFrame) {
  engine::Future<PurchaseResult> result;
  PurchaseDialog& dialog = Asked("gems_medium_pack", result);
  EXPECT_EQ(dialog.title(), "Medium Gem Pack");
  EXPECT_EQ(dialog.priceText(), "$4.99");
  world.RunFrames(600);  // the store waits for the player
  EXPECT_FALSE(result.IsDone());

  testing::Click(dialog.confirmButton());
  // The click alone must not settle the future; the frame that follows does.
  EXPECT_FALSE(result.IsDone());
  world.RunFrames(1);
  ASSERT_TRUE(result.IsDone());
  ASSERT_TRUE(result.Get().ok());
  EXPECT_EQ(result.Get().transaction.productId, "gems_medium_pack");
  EXPECT_EQ(granted, std::vector<std::string>{"gems_medium_pack"});
  // pendingTransactions is not part of the Purchases interface. The cast holds because nothing
  // here installs another store, so Services::purchases() built a LocalPurchases.
  auto* local = static_cast<LocalPurchases*>(&store());
  ASSERT_EQ(local->pendingTransactions().size(), 1u);  // until the game confirms its grant
  EXPECT_TRUE(Gone());
}

TEST_F(PurchaseDialogTest, CancelFailsWithCancelledAndGrantsNothing) {
  engine::Future<PurchaseResult> result;
  PurchaseDialog& dialog = Asked("product_steel_pass", result);
  // Tap works from a screen position, unlike Click on the button itself, so this also needs the
  // button to be laid out where the pointer can reach it.
  testing::Tap(world, testing::CentreOf(dialog.cancelButton()));
  world.RunFrames(1);
  ASSERT_TRUE(result.IsDone());
  EXPECT_EQ(result.Get().failure, PurchaseFailure::Cancelled);
  EXPECT_STREQ(PurchaseFailureName(result.Get().failure), "cancelled");
  EXPECT_TRUE(granted.empty());
  EXPECT_FALSE(store().FindProduct("product_steel_pass")->owned);
  EXPECT_TRUE(Gone());
}

TEST_F(PurchaseDialogTest, RefusalsAndScriptedFailuresAskNoOne) {
  struct Case {
    const char* product;
    Behaviour behaviour;
    PurchaseFailure failure;
  };
  // The first product fails even though its script says succeed, so the refusal comes from the
  // catalogue. The other two are registered and fail through the scripted reason, "declined"
  // giving Declined.
  const Case cases[] = {
      {"coins_small_pack", Behaviour::Succeed(), PurchaseFailure::Unavailable},  // not registered
      {"gems_medium_pack", Behaviour::Fail("declined"), PurchaseFailure::Declined},
      {"gems_medium_pack", Behaviour::Fail("unavailable"), PurchaseFailure::Unavailable},
  };
  for (const Case& c : cases) {
    ServiceScript::Set("purchases.purchase", c.behaviour);
    auto result = store().Purchase(c.product);
    world.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<PurchaseDialog>(), nullptr) << c.product;
    ASSERT_TRUE(result.IsDone()) << c.product;
    EXPECT_EQ(result.Get().failure, c.failure) << c.product;
  }
  // A scripted silence must hold back the dialog as well as the answer. 120 frames pass here,
  // where a dialog normally shows after one.
  ServiceScript::Set("purchases.purchase", Behaviour::Never());
  auto never = store().Purchase("gems_medium_pack");
  world.RunFrames(120);
  EXPECT_EQ(engine::FindObjectOfType<PurchaseDialog>(), nullptr);
  EXPECT_FALSE(never.IsDone());
  EXPECT_TRUE(granted.empty());
}

TEST_F(PurchaseDialogTest, TheStoreIsAskedAgainWhenThePlayerConfirms) {
  // Two sheets for the same pass: once the first is bought, the second is refused.
  engine::Future<PurchaseResult> first, second;
  PurchaseDialog& a = Asked("product_steel_pass", first);
  PurchaseDialog& b = Asked("product_steel_pass", second);
  ASSERT_NE(&a, &b);
  // Each confirmation gets a frame of its own, so the pass is already owned when the second sheet
  // is answered.
  testing::Click(a.confirmButton());
  world.RunFrames(1);
  testing::Click(b.confirmButton());
  world.RunFrames(1);
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  EXPECT_TRUE(first.Get().ok());
  EXPECT_EQ(second.Get().failure, PurchaseFailure::AlreadyOwned);

  // And a store lost while the sheet is up refuses too.
  engine::Future<PurchaseResult> third;
  // A consumable rules out AlreadyOwned as the reason for this refusal. The connection is cut only
  // after the sheet is up, so the check at confirmation is the one tested.
  PurchaseDialog& c = Asked("gems_medium_pack", third);
  static_cast<LocalPurchases&>(store()).SimulateConnection(false);
  world.RunFrames(1);
  testing::Click(c.confirmButton());
  world.RunFrames(1);
  ASSERT_TRUE(third.IsDone());
  EXPECT_EQ(third.Get().failure, PurchaseFailure::NotInitialised);
  EXPECT_EQ(granted, std::vector<std::string>{"product_steel_pass"});
}

TEST_F(PurchaseDialogTest, TheDialogTakesThePointerFromTheGame) {
  engine::Future<PurchaseResult> result;
  Asked("gems_medium_pack", result);
  world.RunFrames(30);
  // The outer points lie near opposite corners, away from the buttons. If only the panel caught
  // the pointer, they would not report the dialog's sorting order.
  for (engine::Vec2 p : {engine::Vec2{20, 20}, engine::Vec2{640, 360}, engine::Vec2{1260, 700}}) {
    auto hits = engine::ui::EventSystem::Get().RaycastAll(p);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().sortingOrder, overlays::kDialogSortingOrder);
  }
}

TEST_F(PurchaseDialogTest, Screenshot) {
  // A bright game screen behind, to see it dimmed.
  auto& game = world.CreateGameObject("Game").AddComponent<engine::ui::Canvas>();
  auto& screen = engine::ui::CreateUIObject("Screen", game.rectTransform());
  screen.Stretch();
  screen.gameObject().AddComponent<engine::ui::Image>().color = engine::Color{0.4f, 0.8f, 1, 1};
  engine::Future<PurchaseResult> result;
  PurchaseDialog& dialog = Asked("gems_medium_pack", result);
  world.RunFrames(40);
  auto path = testing::Screenshot(world, "purchase_dialog.png");
  ASSERT_TRUE(std::filesystem::exists(path));
  auto& r = engine::render::RenderSystem::Get().renderer();
  // The game dimmed to about a third around the cream panel.
  auto corner = r.ReadPixel(10, 10);
  // The screen colour has blue 1 and green 0.8, or 255 and 204 in bytes. At 0.35 that gives about
  // 89 and 71, each allowed to be 12 off.
  EXPECT_NEAR(corner.b, 255 * 0.35, 12);
  EXPECT_NEAR(corner.g, 204 * 0.35, 12);
  auto panel = r.ReadPixel(300, 560);
  EXPECT_GT(panel.r, 225);
  EXPECT_GT(panel.g, 200);
  engine::Vec2 confirm = testing::CentreOf(dialog.confirmButton());
  // Pointer positions and ReadPixel count rows from opposite edges, so y is flipped: 200 becomes
  // 519, then 539 with the offset. Moving 90 pixels left and 20 rows samples the button away from
  // its centre.
  auto green = r.ReadPixel(static_cast<int>(confirm.x) - 90, 719 - static_cast<int>(confirm.y) + 20);
  EXPECT_GT(green.g, 150);
  EXPECT_LT(green.b, 120);
}

}  // namespace
}  // namespace services
