// The bases of the sort and decoration modes' tutorial steps. A step is made
// for one key, shown once (it queues its message, and a sort step may open
// the tutorial screen) and released; nothing keeps it. It knows its field
// by plain pointer: the field makes the step and outlives it. The field is
// seen as the play-field base, since this library cannot see the modes;
// the sort steps need only its scene, the decoration steps not even that.
#pragma once

#include <string>
#include <utility>

#include "framework/core/object_model.h"

class CBaseGameField;

// What both bases hold.
class CFieldTutorialHelper : public ZQ::CRefCount {
 public:
  CFieldTutorialHelper(CBaseGameField* field, std::string key)
      : m_field(field), m_key(std::move(key)) {}

  // Queues the message; `open` asks a sort step to open the tutorial screen
  // as well (the decoration steps ignore it).
  virtual void Show(bool open) = 0;

  CBaseGameField* GetField() const { return m_field; }
  const std::string& GetKey() const { return m_key; }

 protected:
  CBaseGameField* m_field;  // not counted
  std::string m_key;
};

// The sort mode's steps.
class CSortTutorialHelper : public CFieldTutorialHelper {
 public:
  using CFieldTutorialHelper::CFieldTutorialHelper;
};

// The decoration mode's steps.
class CDecorTutorialHelper : public CFieldTutorialHelper {
 public:
  using CFieldTutorialHelper::CFieldTutorialHelper;
};
