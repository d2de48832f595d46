/*
 * Plays a comic page by page and remembers per player which comics were shown. Init settles the
 * comic's key and loads the layout and the prompt; NextPage queues one page's animation and a
 * pause, and a key press moves on once no action is left. UpdateIdle drives the actions, shows the
 * prompt between pages and, for the first comic, opens tutorial pages. A comic already seen is
 * hidden and left with "ok".
 */
#include "game/screens/comics_screen.h"

#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/services/accessors.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "game/core/actions/generic_actions.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/tutorial_screen.h"

namespace {

constexpr const char* kOk = "ok";
constexpr const char* kPartPrefix = "_part_";
constexpr const char* kDerivedPrefix = "comics.Stage";
constexpr const char* kKitchenTutorial = "kitchen";
constexpr const char* kNewspaperTutorial = "sort_newspaper_2";
constexpr int kEndless = -1;

ZQ::THolder<ZQ::IDelegate1<void, int>> KeyDelegate(CComicsScreen* screen) {
  return ZQ::CreateDelegate(screen, &CComicsScreen::OnKeyDown);
}

// UpdateIdle leaves the prompt alone while m_promptAllowed is false, so the zero-time update is
// made here.
void HidePrompt(const ZQ::IAnimationPtr& prompt) {
  if (!prompt) return;
  prompt->SetVisible(false);
  prompt->Update(0.0f);
}

void ShowTutorial(CComicsScreen* owner, const char* key) {
  const ZQ::THolder<CComicsTutorialHelper> helper(new CNewsPaperQueueTutorialHelper(owner, key));
  helper->Show();
}

}  // namespace

void CNewsPaperQueueTutorialHelper::Show() { QueueTextTutorialMessage(m_key, {0, 0}); }

bool IsNewComics(const std::string& key) {
  const std::vector<std::string>& seen = GetCurrentPlayer().shownComics;
  return std::find(seen.begin(), seen.end(), key) == seen.end();
}

ZQ::THolder<ZQ::IScreen> CComicsScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CComicsScreen());
}

CComicsScreen::~CComicsScreen() {
  m_comicKey.clear();
  m_prompt.Reset();
}

void CComicsScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                         const char* parameter) {
  m_comicKey = layout;
  const bool derived = layout.empty();
  if (derived) {
    float& chapter = GetCurrentPlayer().GetNumVar(PNV_CHAPTER);
    // `chapter` is a reference into the player's record, so a player at 0 is moved to chapter 1
    // for good, not just for this key.
    if (chapter == 0.0f) chapter = 1.0f;
    m_comicKey = kDerivedPrefix + NumberToKeyText(chapter);
  }
  CScreenAbstract::Init(m_comicKey, scene, parameter);

  if (m_scene) m_prompt = m_scene->CreateAnimation(kPrompt);
  if (m_prompt) m_prompt->Play("all", kEndless, false);
  if (derived && m_layout) AddAction(CAnimationWaitAction::Create(m_layout, "_show", 1, false));
  if (m_prompt) {
    const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
    m_prompt->SetX(static_cast<float>(properties->ScreenWidth) * 0.5f);
    m_prompt->SetY(static_cast<float>(properties->ScreenHeight) * 0.5f);
    m_prompt->SetVisible(false);
  }
  SkipIfSeen();
}

void CComicsScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  // Paired with the removal in OnDestroyed; without that, the keyset would still hold a handler
  // for a closed screen.
  ZQ::AddDelegate(ZQ::HGENS::GetKeyset()->KeyDownEvent, KeyDelegate(this));
  NextPage();
  if (m_layout && m_layout->FindObject("_item_text")) {
    const std::u16string& name = GetCurrentPlayer().name;
    m_layout->SetObjectText("_item_text", name);
    m_layout->SetObjectText("_item_text_2", name);
  }
  const char* dataName = m_layout ? m_layout->GetName() : nullptr;
  if (dataName && std::string(dataName) == kFirstComic) {
    m_tutorialPending = true;
  } else {
    m_promptAllowed = true;
  }
}

void CComicsScreen::NextPage() {
  const std::string part = kPartPrefix + std::to_string(m_page);
  // Counted up before the part is looked up: after "_part_2" the next call asks for "_part_3", and
  // the first missing number, or a missing layout, ends the comic.
  ++m_page;
  const ZQ::THolder<ZQ::IAnimationData> data =
      m_layout ? m_layout->GetAnimationData() : ZQ::THolder<ZQ::IAnimationData>();
  if (!data || !data->FindNamedPart(part.c_str())) {
    ExitWithCommand(kOk, ZQ::HGENS::KC_FLOW_EXIT);
    return;
  }
  HidePrompt(m_prompt);
  // UpdateIdle checks for tutorials before it advances the actions. In the frame where a page
  // ends, the prompt would therefore appear ahead of the tutorials if it were still allowed.
  if (m_tutorialPending) m_promptAllowed = false;
  AddAction(CAnimationWaitAction::Create(m_layout, part, 1, false));
  AddAction(CWaitAction::Create(kPagePauseMs));
}

void CComicsScreen::OnKeyDown(int /*key*/) {
  const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen();
  // The key event comes from the shared keyset, so the name test ignores presses meant for a
  // screen on top. The action test keeps a press from skipping a page that is still playing.
  if (!top || top->GetName() != kScreenName || GetLastAction()) return;
  NextPage();
}

bool CComicsScreen::UpdateIdle(const float& dt) {
  // m_tutorialPending stays set, so this runs on each idle frame without an action; once both keys
  // are recorded as shown, it only allows the prompt.
  if (m_tutorialPending && !GetLastAction()) ShowComicsTutorials();
  CActionWorker::Update(dt);
  SkipIfSeen();
  if (m_prompt && m_promptAllowed) {
    m_prompt->Update(dt);
    m_prompt->SetVisible(!GetLastAction());
  }
  return CMenuScreenAbstract::UpdateIdle(dt);
}

void CComicsScreen::ShowComicsTutorials() {
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) == 0.0f) {
    m_promptAllowed = true;
    return;
  }
  bool queued = false;
  if (IsNewTutorial(kKitchenTutorial)) {
    ShowTutorial(this, kKitchenTutorial);
    queued = true;
  }
  if (IsNewTutorial(kNewspaperTutorial)) {
    ShowTutorial(this, kNewspaperTutorial);
    queued = true;
  }
  if (!queued) {
    // Both were shown: the prompt comes back as in any other comic.
    m_promptAllowed = true;
    return;
  }
  // Lets OnActivated tell the return from the tutorial from any other activation and bring the
  // prompt back. One screen serves both messages, kitchen first.
  m_tutorialOpen = true;
  HidePrompt(m_prompt);
  m_promptAllowed = false;
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(
      CTutorialScreen::kScreenName, CTutorialScreen::kPlainLayout, m_scene, nullptr);
}

void CComicsScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  if (m_tutorialOpen) {
    m_tutorialOpen = false;
    m_promptAllowed = true;
  }
}

// Coming back from a tutorial goes straight to idle, so the show animation is not repeated.
void CComicsScreen::StartShow() {
  if (m_firstShow) {
    CScreenAbstract::StartShow();
    m_firstShow = false;
  } else {
    StartIdle();
  }
}

// Can be called on every frame without cutting off a first viewing, because the key is recorded
// only in OnDestroyed.
void CComicsScreen::SkipIfSeen() {
  if (IsNewComics(m_comicKey)) return;
  if (m_layout) m_layout->SetVisible(false);
  ExitWithCommand(kOk, ZQ::HGENS::KC_FLOW_EXIT);
  m_promptAllowed = false;
}

void CComicsScreen::OnDestroyed() {
  ZQ::RemoveDelegate(ZQ::HGENS::GetKeyset()->KeyDownEvent, KeyDelegate(this));
  // Closing counts as seen, whichever page was reached. The test keeps a skipped comic from being
  // listed twice.
  if (IsNewComics(m_comicKey)) GetCurrentPlayer().shownComics.push_back(m_comicKey);
  CMenuScreenAbstract::OnDestroyed();
}
