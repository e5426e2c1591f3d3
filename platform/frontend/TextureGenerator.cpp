#include "platform/frontend/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/GeneratedTextures.h"

namespace platform {

namespace {

// ToGridLine measures in texels of this size, so patterns using it must be filled at kSize or
// their line widths change.
constexpr int kSize = 256;

// Unsigned arithmetic lets the products wrap without undefined behaviour. The shifts carry high
// bits down, which matters because Rand keeps only the low 24.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Rand(int x, int y, uint32_t seed) {
  // 24 bits fit a float exactly, and the divisor is the largest such value, so the result spans 0
  // to 1 with both ends included.
  return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777215.0f;
}

// Smooth value noise that wraps every `period` cells, so textures tile.
float Noise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    // C++ keeps the sign of a remainder, so the period is added and the remainder taken again:
    // with period 4, cell -1 becomes 3 and cell 4 becomes 0.
    return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // Smoothstep weights have zero slope at both ends of a cell, so no creases show along the cell
  // edges.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(a, b, sy);
}

// Octaves of noise over the whole texture; u, v in 0..1.
float Fractal(float u, float v, int baseCells, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 0.5f, total = 0;
  int cells = baseCells;
  for (int o = 0; o < octaves; ++o) {
    // The period equals the number of cells across the texture, so each octave meets itself at the
    // opposite edge. Doubling keeps that number whole: 4, 8, 16, 32.
    sum += amplitude * Noise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                             seed + static_cast<uint32_t>(o));
    total += amplitude;
    amplitude *= 0.5f;
    cells *= 2;
  }
  // Four octaves weigh 0.9375 in total; dividing by the total brings the result back to 0..1.
  return sum / total;
}

// Captureless, so that the recipes are a constant table.
using Shader = glm::vec4 (*)(float u, float v, int x, int y);

void Fill(GeneratedTexture& out, int size, float tileMetres, Shader shade) {
  out.width = out.height = size;
  out.tileMetres = tileMetres;
  out.rgba.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const glm::vec4 c = glm::clamp(shade(u, v, x, y), 0.0f, 1.0f);
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
}

glm::vec4 Grey(float g, float a = 1.0f) { return {g, g, g, a}; }

// Distance in texels to the nearest grid line of `cells` cells (mortar, joints).
float ToGridLine(float t, int cells) {
  const float f = t * static_cast<float>(cells);
  const float d = std::abs(f - std::round(f));
  return d / static_cast<float>(cells) * kSize;
}

glm::vec4 Asphalt(float u, float v, int x, int y) {
  const float grain = Rand(x, y, 11) * 0.16f;
  const float blotch = Fractal(u, v, 4, 4, 3) * 0.22f;
  const float speck = Rand(x, y, 29) > 0.985f ? 0.18f : 0.0f;
  return Grey(0.7f + grain + blotch + speck);
}

// Boards running along u, `boards` across the texture: grain streaks, a
// tone per board and dark gaps between them; near-white, tinted by the material.
glm::vec4 Planks(float u, float v, int x, int y, int boards) {
  const int board = static_cast<int>(v * static_cast<float>(boards));
  const float gap = ToGridLine(v, boards) < 2.0f ? -0.35f : 0.0f;
  // Each board has its own seed, so the grain breaks off at the gaps instead of running across
  // them.
  const float grain = Fractal(u * 0.25f, v * 2.0f, 4, 3, 71 + static_cast<uint32_t>(board)) * 0.22f;
  // The grain also shifts the phase of the sine, which makes the streaks waver.
  const float streak = 0.06f * std::sin((v * 40.0f + grain * 8.0f) * 3.14159265f);
  const float g = 0.74f + Rand(board, 0, 73) * 0.12f + grain + streak + Rand(x, y, 79) * 0.04f + gap;
  return glm::vec4(g, g * 0.93f, g * 0.86f, 1.0f);
}

glm::vec4 Chevrons(float u, float v, float phase, glm::vec3 stripe, glm::vec3 ground) {
  // Two upward chevrons per face; `phase` shifts them so flipping between the
  // two textures reads as motion.
  const float arm = std::abs(u - 0.5f);
  // Adding 4 keeps the value positive, since fmod would return a negative remainder. Moving away
  // from the middle raises the wave as moving up does, so the arms slope down to the sides. At u =
  // 0.5 the lower stripe covers v 0.075 to 0.275 with phase 0, and 0.325 to 0.525 with phase 0.5.
  const float wave = std::fmod(v * 2.0f + arm * 1.6f - phase + 4.0f, 1.0f);
  const float inChevron = (wave > 0.15f && wave < 0.55f && arm < 0.42f) ? 1.0f : 0.0f;
  const float border = (u < 0.04f || u > 0.96f || v < 0.03f || v > 0.97f) ? 1.0f : 0.0f;
  const float on = std::max(inChevron, border);
  // The ground is mostly see-through at alpha 0.35, while stripes and border are opaque.
  return {glm::mix(ground, stripe, on), glm::mix(0.35f, 1.0f, on)};
}

// Every texture the generator makes: its name, size in texels, tile size and texel shader.
struct Recipe {
  std::string_view name;
  int size;
  float tileMetres;
  Shader shade;
};

const Recipe kRecipes[] = {
    {"asphalt", kSize, 4.0f, Asphalt},
    {"lanes", kSize, 8.0f,
     [](float u, float v, int x, int y) {
       const bool stripe = std::abs(u - 0.5f) < 0.012f && std::fmod(v, 0.5f) < 0.3f;
       return stripe ? Grey(1.0f) : Asphalt(u, v, x, y);
     }},
    {"concrete", kSize, 4.0f,
     [](float u, float v, int x, int y) {
       const float mottle = Fractal(u, v, 3, 5, 41) * 0.25f;
       const float joint = std::min(ToGridLine(u, 1), ToGridLine(v, 1)) < 1.2f ? -0.18f : 0.0f;
       return Grey(0.74f + mottle + Rand(x, y, 5) * 0.06f + joint);
     }},
    {"paving", kSize, 2.0f,
     [](float u, float v, int x, int y) {
       const int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
       const float tone = Rand(cx, cy, 7) * 0.12f;
       const float joint = std::min(ToGridLine(u, 8), ToGridLine(v, 8)) < 1.5f ? -0.3f : 0.0f;
       return Grey(0.78f + tone + Rand(x, y, 8) * 0.07f + joint);
     }},
    {"grass", kSize, 3.0f,
     [](float u, float v, int x, int y) {
       const float patches = Fractal(u, v, 4, 4, 17);
       const float blades = Rand(x, y / 3, 19) * 0.25f;
       const float g = 0.68f + patches * 0.25f + blades;
       return glm::vec4(g * 0.92f, g, g * 0.85f, 1.0f);
     }},
    {"brick", kSize, 1.6f,
     [](float u, float v, int x, int y) {
       const int row = static_cast<int>(v * 8);
       const float shifted = u + (row % 2 ? 0.125f : 0.0f);
       const int col = static_cast<int>(shifted * 4);
       const float mortar = std::min(ToGridLine(shifted, 4), ToGridLine(v, 8));
       if (mortar < 2.0f) return Grey(0.92f);
       const float tone = 0.72f + Rand(col, row, 23) * 0.18f + Rand(x, y, 24) * 0.08f;
       return glm::vec4(tone, tone * 0.82f, tone * 0.75f, 1.0f);
     }},
    {"windows", kSize, 6.0f,
     [](float u, float v, int x, int y) {
       // Two floors of two windows; glass is dark blue with a sky reflection.
       const float fu = std::fmod(u * 2.0f, 1.0f), fv = std::fmod(v * 2.0f, 1.0f);
       const bool glass = fu > 0.18f && fu < 0.82f && fv > 0.3f && fv < 0.85f;
       const bool sill = fu > 0.14f && fu < 0.86f && fv > 0.26f && fv <= 0.3f;
       if (glass) {
         const float reflect = 0.25f + 0.35f * std::clamp((fv - 0.3f) / 0.55f - fu * 0.5f + 0.3f, 0.0f, 1.0f);
         return glm::vec4(0.25f + reflect * 0.5f, 0.38f + reflect * 0.5f, 0.55f + reflect * 0.4f, 1.0f);
       }
       if (sill) return Grey(1.0f);
       return Grey(0.85f + Rand(x, y, 31) * 0.1f);
     }},
    // A ground floor of shops, one 3 m bay per tile: a display window and a
    // door under a fascia for the sign. A face's middle lands on the tile's
    // middle, so the pavement is at v = 0.5 on a 3 m ground floor.
    {"shopfront", kSize, 3.0f,
     [](float u, float v, int x, int y) {
       const float t = std::fmod(v + 0.5f, 1.0f);
       const bool door = u > 0.64f && u < 0.88f && t < 0.74f;
       const bool doorGlass = door && u > 0.68f && u < 0.84f && t > 0.36f && t < 0.68f;
       const bool window = u > 0.08f && u < 0.58f && t > 0.16f && t < 0.74f;
       const bool frame =
           (u > 0.06f && u < 0.6f && t > 0.14f && t < 0.76f) || (u > 0.62f && u < 0.9f && t < 0.76f);
       if (doorGlass || window) {
         const float reflect = 0.2f + 0.4f * std::clamp((t - 0.16f) / 0.58f - u * 0.4f + 0.2f, 0.0f, 1.0f);
         return glm::vec4(0.2f + reflect * 0.45f, 0.3f + reflect * 0.45f, 0.42f + reflect * 0.4f, 1.0f);
       }
       if (door) return glm::vec4(0.42f, 0.27f, 0.16f, 1.0f);
       if (frame) return Grey(0.3f);
       if (t > 0.8f && t < 0.95f) return Grey(0.97f);  // the fascia
       if (t < 0.05f) return Grey(0.55f);              // the plinth
       return Grey(0.8f + Rand(x, y, 61) * 0.08f);
     }},
    {"container", kSize, 2.4f,
     [](float u, float v, int x, int y) {
       // Corrugated walls: soft ribs across u, a darker band at the top and bottom rails.
       const float rib = 0.5f + 0.5f * std::sin(u * 2.0f * 3.14159265f * 12.0f);
       const float rail = (v < 0.05f || v > 0.95f) ? -0.2f : 0.0f;
       const float rust = Fractal(u, v, 8, 3, 37) > 0.72f ? -0.12f : 0.0f;
       return Grey(0.72f + rib * 0.22f + rail + rust + Rand(x, y, 38) * 0.04f);
     }},
    {"water", kSize, 6.0f,
     [](float u, float v, int, int) {
       const float waves = Fractal(u, v, 4, 4, 53);
       const float glint = std::pow(std::max(0.0f, Fractal(u, v, 8, 2, 59) - 0.55f) * 2.2f, 2.0f);
       const float g = 0.75f + waves * 0.2f + glint * 0.6f;
       return glm::vec4(g, g, std::min(1.0f, g + 0.05f), 1.0f);
     }},
    {"wood", kSize, 1.2f, [](float u, float v, int x, int y) { return Planks(u, v, x, y, 6); }},
    {"crate", kSize, 1.0f,
     [](float u, float v, int x, int y) {
       // Slatted sides inside a frame, with one diagonal brace: a crate face a
       // metre across, so a stack shows its crates.
       const float frame = std::min({u, v, 1.0f - u, 1.0f - v});
       const float brace = std::abs(u - v) * 0.7071f;
       if (frame < 0.09f || brace < 0.06f) {
         const float edge = frame < 0.09f && frame > 0.08f ? -0.2f : 0.0f;
         return Planks(v, u, y, x, 1) * (0.92f + edge);
       }
       return Planks(u, v, x, y, 4) * 0.86f;
     }},
    {"stripes", kSize, 1.0f,
     [](float u, float v, int, int) {
       const bool white = std::fmod(u + v + 2.0f, 0.5f) < 0.25f;
       return white ? Grey(1.0f) : glm::vec4(0.9f, 0.12f, 0.1f, 1.0f);
     }},
    {"arrow_a", 128, 0.0f,
     [](float u, float v, int, int) {
       return Chevrons(u, v, 0.0f, glm::vec3(1.0f), glm::vec3(0.75f, 1.0f, 0.8f));
     }},
    {"arrow_b", 128, 0.0f,
     [](float u, float v, int, int) {
       return Chevrons(u, v, 0.5f, glm::vec3(1.0f, 0.95f, 0.45f), glm::vec3(0.75f, 1.0f, 0.8f));
     }},
};

bool Make(std::string_view name, GeneratedTexture& out) {
  for (const Recipe& recipe : kRecipes)
    if (recipe.name == name) {
      Fill(out, recipe.size, recipe.tileMetres, recipe.shade);
      return true;
    }
  return false;
}

// Textures made ahead on a thread of their own, each handed out once.
struct Shelf {
  std::mutex mutex;
  // The transparent comparison lets GenerateTexture search by string_view without building a
  // string.
  std::map<std::string, std::future<GeneratedTexture>, std::less<>> made;
  // A future from std::async blocks in its destructor until the task ends. Keeping it here lets
  // PrepareGeneratedTextures return at once.
  std::vector<std::future<void>> workers;  // waited for at exit
};
Shelf& PreparedTextures() {
  static Shelf shelf;
  return shelf;
}

}  // namespace

void PrepareGeneratedTextures(const std::vector<std::string>& names) {
  Shelf& shelf = PreparedTextures();
  std::vector<std::pair<std::string, std::promise<GeneratedTexture>>> work;
  {
    std::lock_guard lock(shelf.mutex);
    for (const std::string& name : names) {
      // Names go on the shelf within this loop, so a name repeated in the list is skipped as well.
      if (!IsGeneratedTexture(name) || shelf.made.count(name)) continue;
      work.emplace_back(name, std::promise<GeneratedTexture>());
      // The future is shelved before the worker starts, so a GenerateTexture call that comes early
      // waits for it instead of making the texture twice.
      shelf.made.emplace(name, work.back().second.get_future());
    }
  }
  if (work.empty()) return;
  auto worker = std::async(std::launch::async, [work = std::move(work)]() mutable {
    for (auto& [name, promise] : work) {
      GeneratedTexture texture;
      // The future carries no success flag, so failure travels as an empty texture, which
      // GenerateTexture checks for.
      if (!Make(name, texture)) texture = {};
      promise.set_value(std::move(texture));
    }
  });
  std::lock_guard lock(shelf.mutex);
  shelf.workers.push_back(std::move(worker));
}

void DropPreparedTextures() {
  Shelf& shelf = PreparedTextures();
  std::vector<std::future<void>> workers;
  {
    std::lock_guard lock(shelf.mutex);
    workers.swap(shelf.workers);
  }
  // The wait is done without the lock, so GenerateTexture on another thread is not held up by it.
  for (std::future<void>& worker : workers) worker.wait();
  std::lock_guard lock(shelf.mutex);
  shelf.made.clear();
}

bool GenerateTexture(std::string_view name, GeneratedTexture& out) {
  std::future<GeneratedTexture> prepared;
  {
    Shelf& shelf = PreparedTextures();
    std::lock_guard lock(shelf.mutex);
    if (auto it = shelf.made.find(name); it != shelf.made.end()) {
      // Taking the future out and erasing its entry under one lock gives it a single taker; a
      // later call for the name makes the texture anew.
      prepared = std::move(it->second);
      shelf.made.erase(it);
    }
  }
  // The lock is already released here, so waiting in get() blocks no one else from using the
  // shelf.
  if (!prepared.valid()) return Make(name, out);
  // Made ahead the same way: a texture that could not be made has no pixels.
  out = prepared.get();
  return out.width > 0 && !out.rgba.empty();
}

}  // namespace platform
