// Writes resource-description scripts as plain text: one entry function
// "void FillResource(CResourceReader@ r)" whose body calls the reader's
// methods in the order they were added.
//
//   tools::ScriptWriter script;
//   script.AddTexture("menu").CreateModule("main_menu").CreateAnimationData("confirm");
//   script.Save(dataFolder + "/Animation/effects.as");
#pragma once

#include <initializer_list>
#include <string>
#include <variant>

namespace tools {

// One argument of a call: a string, an int or a float literal.
using ScriptArg = std::variant<std::string, int, float>;

class ScriptWriter {
 public:
  // Any reader method, by name; strings are quoted and escaped.
  ScriptWriter& Call(const std::string& method, std::initializer_list<ScriptArg> args);
  // A line of script text inside the entry function, as given.
  ScriptWriter& Line(const std::string& text);
  // Text outside the entry function, after it (other functions, errors).
  ScriptWriter& Extra(const std::string& text);

  ScriptWriter& AddFont(const std::string& name) { return Call("AddFont", {name}); }
  ScriptWriter& AddHGESpriteInfo(const std::string& name, int texture, float x, float y,
                                 float width, float height) {
    return Call("AddHGESpriteInfo", {name, texture, x, y, width, height});
  }
  ScriptWriter& AddNamedPart(const std::string& name, int start, int end, int loops) {
    return Call("AddNamedPart", {name, start, end, loops});
  }
  ScriptWriter& AddSoundInfo(const std::string& name) { return Call("AddSoundInfo", {name}); }
  ScriptWriter& AddSubstAnimation(const std::string& module, const std::string& name) {
    return Call("AddSubstAnimation", {module, name});
  }
  ScriptWriter& AddTextFile(const std::string& name) { return Call("AddTextFile", {name}); }
  ScriptWriter& AddTextInfo(const std::string& name, int font, int tracking, int lineSpacing,
                            int flags, int textNumber) {
    return Call("AddTextInfo", {name, font, tracking, lineSpacing, flags, textNumber});
  }
  ScriptWriter& AddTexture(const std::string& name) { return Call("AddTexture", {name}); }
  ScriptWriter& CreateAnimationData(const std::string& name) {
    return Call("CreateAnimationData", {name});
  }
  ScriptWriter& CreateClippingObjectData(const std::string& name) {
    return Call("CreateClippingObjectData", {name});
  }
  ScriptWriter& CreateModule(const std::string& name) { return Call("CreateModule", {name}); }
  ScriptWriter& CreateParticleSystem(const std::string& name) {
    return Call("CreateParticleSystem", {name});
  }
  ScriptWriter& CreateSoundObjectData(const std::string& name) {
    return Call("CreateSoundObjectData", {name});
  }
  ScriptWriter& CreateSpriteObjectData(const std::string& name) {
    return Call("CreateSpriteObjectData", {name});
  }
  ScriptWriter& CreateTextSpriteObjectData(const std::string& name) {
    return Call("CreateTextSpriteObjectData", {name});
  }
  ScriptWriter& AddActionSound(int action, int time) {
    return Call("AddActionSound", {action, time});
  }
  ScriptWriter& AddColor(int alpha, int red, int green, int blue, int kind, int time) {
    return Call("AddColor", {alpha, red, green, blue, kind, time});
  }
  ScriptWriter& AddBlendMode(int mode, int time) { return Call("AddBlendMode", {mode, time}); }
  ScriptWriter& AddCommandSubstAnimation(const std::string& name, int time) {
    return Call("AddCommandSubstAnimation", {name, time});
  }
  ScriptWriter& AddFlip(int flip, int time) { return Call("AddFlip", {flip, time}); }
  ScriptWriter& AddHotspot(int x, int y, int kind, int time) {
    return Call("AddHotspot", {x, y, kind, time});
  }
  ScriptWriter& AddSpriteIDResource(int spriteInfo, int time) {
    return Call("AddSpriteIDResource", {spriteInfo, time});
  }
  ScriptWriter& AddTextSpriteIDResource(int description, int time) {
    return Call("AddTextSpriteIDResource", {description, time});
  }
  ScriptWriter& AddSndIDResource(int sound, int time) {
    return Call("AddSndIDResource", {sound, time});
  }
  ScriptWriter& AddLayer(int layer, int time) { return Call("AddLayer", {layer, time}); }
  ScriptWriter& AddOffset(int x, int y, int kind, int time) {
    return Call("AddOffset", {x, y, kind, time});
  }
  ScriptWriter& AddOpaque(int opacity, int kind, int time) {
    return Call("AddOpaque", {opacity, kind, time});
  }
  ScriptWriter& AddParamSound(int first, int second, int time) {
    return Call("AddParamSound", {first, second, time});
  }
  ScriptWriter& AddParticleCommand(int command, int time) {
    return Call("AddParticleCommand", {command, time});
  }
  ScriptWriter& AddParticleID(int particle, int time) {
    return Call("AddParticleID", {particle, time});
  }
  ScriptWriter& AddParticleIDSprite(int spriteInfo, int time) {
    return Call("AddParticleIDSprite", {spriteInfo, time});
  }
  ScriptWriter& AddRotate(float degrees, int kind, int time) {
    return Call("AddRotate", {degrees, kind, time});
  }
  ScriptWriter& AddSkew(int a, int b, int c, int d) { return Call("AddSkew", {a, b, c, d}); }
  ScriptWriter& AddZoom(int x, int y, int kind, int time) {
    return Call("AddZoom", {x, y, kind, time});
  }
  ScriptWriter& AddParamModifier(int kind, int mode, int harmonics, float min, float max,
                                 float periodMin, float periodMax) {
    return Call("AddParamModifier", {kind, mode, harmonics, min, max, periodMin, periodMax});
  }

  // The whole script.
  std::string Text() const;
  // Writes Text() to the path, creating missing folders.
  bool Save(const std::string& path) const;

 private:
  std::string body_;
  std::string extra_;
};

// A string literal of the script language: quoted, with backslash, quote
// and control characters escaped.
std::string ScriptString(const std::string& text);
// A float literal that reads back as the same float ("1.5f", "-2.0f").
std::string ScriptFloat(float value);

}  // namespace tools
