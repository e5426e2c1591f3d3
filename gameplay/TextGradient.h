#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/TextMeshModifier.h"

// Colours a text from one colour to another across its extent: top to
// bottom (Vertical: StartColor at the top) or right to left (Horizontal:
// StartColor at the right edge). Offset shifts the blend along the axis.
// Big titles wear it so they read as lettering, not as a label.
class TextGradient : public platform::TextMeshModifier {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };
  Type GradientType = Type::Vertical;
  float Offset = 0.0f;
  glm::vec4 StartColor{1.0f};
  glm::vec4 EndColor{0.0f, 0.0f, 0.0f, 1.0f};

  // A text with no extent along the axis (all its vertices on one line) is
  // given the colour halfway, shifted by Offset like the rest.
  void ModifyMesh(std::vector<platform::UiVertex>& vertices) override;
};
