#include "framework/core/custom_cursor.h"

#include "engine/hge.h"
#include "framework/core/singleton.h"

namespace ZQ::HGENS {

namespace {

void ShowSystemCursor() {
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetStateBool(HGE_HIDEMOUSE, false);
  hge->Release();
}

}  // namespace

THolder<CCustomCursor> CCustomCursor::GetInstance() {
  return THolder<CCustomCursor>(SingletonInstance<CCustomCursor>());
}

void CCustomCursor::SetCursor(const std::string& path) { ShowSystemCursor(); }

void CCustomCursor::Update(const float& dt) {}

void CCustomCursor::Render() {}

void CCustomCursor::Reset() { ShowSystemCursor(); }

}  // namespace ZQ::HGENS
