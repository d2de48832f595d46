// A chapter's comic: the layout's page parts "_part_1", "_part_2", ... are
// played one after another; a key or click turns to the next once the page
// and a pause after it are over, and after the last page the screen leaves
// with "ok". A looping prompt shows when the player may go on. Each comic is
// shown once per player: it is recorded as seen when the screen goes, and a
// comic already seen leaves at once. The first chapter's comic ("Stage1")
// also shows the tutorials "kitchen" and "sort_newspaper_2", once each,
// after its first page.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/services/screens/menu_screen.h"
#include "game/core/actions/action_worker.h"

class CComicsScreen;

// A tutorial the comic shows; made for one key, shown, released.
class CComicsTutorialHelper : public ZQ::CRefCount {
 public:
  CComicsTutorialHelper(CComicsScreen* owner, std::string key)
      : m_owner(owner), m_key(std::move(key)) {}
  virtual void Show() = 0;

 protected:
  CComicsScreen* m_owner;  // not counted: the screen makes and drops the helper
  std::string m_key;
};

// Queues its key as a text-only tutorial message.
class CNewsPaperQueueTutorialHelper : public CComicsTutorialHelper {
 public:
  using CComicsTutorialHelper::CComicsTutorialHelper;
  void Show() override;
};

class CComicsScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
 public:
  static constexpr const char* kScreenName = "ComicsScreen";
  static constexpr const char* kPrompt = "comics.bt_any_key";
  // The comic whose first page brings the two tutorials.
  static constexpr const char* kFirstComic = "Stage1";
  // The pause after each page before the next may be asked for.
  static constexpr float kPagePauseMs = 1000.0f;

  static ZQ::THolder<ZQ::IScreen> Create();

  CComicsScreen() = default;
  ~CComicsScreen() override;

  // An empty layout name takes the current chapter's comic,
  // "comics.Stage<chapter>" (chapter 0 becomes 1).
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  void OnActivated() override;
  void OnInitialized() override;
  void OnDestroyed() override;
  // Only the first show plays "_show"; coming back from the tutorial goes
  // straight to idle.
  void StartShow() override;
  bool UpdateIdle(const float& dt) override;

  // The next page, or "ok" when there is none.
  void NextPage();
  // Any key or button: the next page once nothing runs and the comic is on
  // top.
  void OnKeyDown(int key);
  void ShowComicsTutorials();
  // A comic the player has seen leaves at once, hidden.
  void SkipIfSeen();

  const std::string& GetComicKey() const { return m_comicKey; }
  const ZQ::IAnimationPtr& GetPrompt() const { return m_prompt; }
  int GetPageCounter() const { return m_page; }

 private:
  int m_page = 1;  // the next page to play
  ZQ::IAnimationPtr m_prompt;
  bool m_tutorialPending = false;
  bool m_promptAllowed = false;
  std::string m_comicKey;
  bool m_tutorialOpen = false;
  bool m_firstShow = true;
};

// The current player has not seen the comic of that layout name.
bool IsNewComics(const std::string& key);
