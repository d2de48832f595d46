// jp2: a PNG picture split into a lossless JPEG-2000 colour picture and the
// GIF mask whose grey levels carry its alpha, named as the texture loader
// looks for them ("Texture/12.jp2" and "Texture/m_12.gif").
#include <filesystem>
#include <vector>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_picture.h"
#include "tools/writers/gif_mask_writer.h"
#include "tools/writers/jpeg2000_writer.h"

namespace tools {

bool RunJpeg2000Command(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error) {
  const std::filesystem::path target(output);
  if (target.extension() != ".jp2" || target.stem().empty()) {
    error = output + ": the picture's name must end in \".jp2\"";
    return false;
  }
  Picture picture;
  if (!ReadPicture(input, picture, error)) return false;

  std::string colour;
  if (!EncodeJpeg2000(PictureFromArgb(picture.argb.data(), picture.width, picture.height, 3),
                      J2kFormat::Jp2, colour)) {
    error = input + ": the JPEG-2000 encoder refused the picture";
    return false;
  }
  std::vector<uint8_t> alpha(picture.argb.size());
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(picture.argb[i] >> 24);
  std::string mask;
  if (!EncodeGifMask(alpha.data(), picture.width, picture.height, {}, mask)) {
    error = input + ": the GIF encoder refused the mask";
    return false;
  }
  out.Add(output, std::move(colour));
  out.Add((target.parent_path() / ("m_" + target.stem().string() + ".gif")).string(),
          std::move(mask));
  return true;
}

}  // namespace tools
