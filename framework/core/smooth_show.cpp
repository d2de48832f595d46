#include "framework/core/smooth_show.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/core/render/color.h"
#include "framework/core/render/hge_sprite.h"

namespace ZQ::HGENS {

namespace {

constexpr DWORD kCaptureClear = 0x00FFFFFF;
constexpr DWORD kOpaqueBlack = 0xFF000000;

}  // namespace

CSmoothShow::CSmoothShow() { m_hge->System_Log("CSmoothShow::CSmoothShow()"); }

CSmoothShow::~CSmoothShow() {
  m_hge->System_Log("CSmoothShow::~CSmoothShow()");
  FreeCapture();
}

void CSmoothShow::FreeCapture() {
  m_sprite.reset();
  if (m_target) m_hge->Target_Free(m_target);
  m_target = 0;
}

void CSmoothShow::Start(const float& duration, const THolder<IScene>& scene) {
  FreeCapture();
  m_duration = duration;
  m_remaining = duration;
  const THolder<CGameProperties> props = GetGameProperties();
  const int width = props->ScreenWidth;
  const int height = props->ScreenHeight;
  m_target = m_hge->Target_Create(width, height, false);
  if (!m_target) return;
  const HTEXTURE texture = m_hge->Target_GetTexture(m_target);
  // With a scene already open the capture would land on the screen and end
  // its frame early: no fade then.
  if (!m_hge->Gfx_BeginScene(m_target)) {
    FreeCapture();
    return;
  }
  m_hge->Gfx_Clear(kCaptureClear);
  if (scene) scene->Render();
  SealCapture(width, height);
  m_hge->Gfx_EndScene();
  m_sprite = std::make_unique<hgeSprite>(texture, 0.0f, 0.0f, static_cast<float>(width),
                                         static_cast<float>(height));
}

void CSmoothShow::SealCapture(int width, int height) {
  // Additive black adds nothing to the colours, while its alpha of 1 fills
  // every pixel's alpha: the capture shows the old screen whole, the clear
  // colour where its scene drew nothing.
  hgeQuad quad{};
  const float right = static_cast<float>(width), bottom = static_cast<float>(height);
  quad.v[0] = {0.0f, 0.0f, 0.5f, kOpaqueBlack, 0.0f, 0.0f};
  quad.v[1] = {right, 0.0f, 0.5f, kOpaqueBlack, 0.0f, 0.0f};
  quad.v[2] = {right, bottom, 0.5f, kOpaqueBlack, 0.0f, 0.0f};
  quad.v[3] = {0.0f, bottom, 0.5f, kOpaqueBlack, 0.0f, 0.0f};
  quad.tex = 0;
  quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
  m_hge->Gfx_RenderQuad(&quad);
}

void CSmoothShow::Cancel() { m_remaining = 0.0f; }

void CSmoothShow::BeginFrame() { m_hge->Gfx_BeginScene(); }

void CSmoothShow::Update(const float& dt) {
  if (!m_sprite) return;
  const float left = m_remaining - dt;
  m_remaining = left > 0.0f ? left : 0.0f;
  const DWORD alpha = hgeColorRGB::ChannelByte(m_remaining / m_duration);
  m_sprite->SetColor((m_sprite->GetColor(0) & 0x00FFFFFFu) | (alpha << 24), -1);
}

void CSmoothShow::EndFrame() {
  if (!IsFinished()) m_sprite->Render(0.0f, 0.0f);
}

bool CSmoothShow::IsFinished() { return !(m_remaining > 0.0f && m_sprite); }

}  // namespace ZQ::HGENS
