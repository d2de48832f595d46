// A font file "Font\<n>.fnt": the header, the metrics, the pages and the
// glyph records; the loaded font then measures a text with a line break.
#include "framework/services/resources/font.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont());
  fuzzsupport::CBytesStream in(data, size);
  if (font->LoadFrom(in, 0)) {
    font->GetTextWidth(u"Trovella\\nsample \u00e9\U0001F600");
    font->GetLineWidth(u"W");
    font->GetHeight();
  }
  return 0;
}
