#pragma once
// The floor under the game's start-up time and memory: a bare SDL2 program
// that opens the same window and loads what the game's data holds, each
// picture of the data (and Loading.png) as a texture, each sound effect as
// a chunk, the music, and the font, with nothing of the game around it.
// Built and torn down in the working folder of the caller; the data is read
// from the run folder.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class BareSdlProgram {
 public:
  enum class Music {
    // Every piece, as a program that holds all its sounds at once.
    kEveryPiece,
    // One piece only, the largest: the game loads a piece when it plays it
    // and lets the last one go, and up to its title's first frame it plays
    // one. Decoding the other pieces would be work the game's start-up
    // does not do, and would flatter it beside the bare program.
    kOnePiece,
  };

  explicit BareSdlProgram(Music music) {
    namespace fs = std::filesystem;
    const fs::path run(SORVEN_RUN_DIR);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return;
    m_bStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    m_bAudio = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    m_window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (m_renderer == nullptr) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    fs::path largestPiece;
    std::uintmax_t largestSize = 0;
    for (const auto& entry : fs::recursive_directory_iterator(run / "data")) {
      if (!entry.is_regular_file()) continue;
      const fs::path& p = entry.path();
      if (hasExtension(p, {".png", ".jpg", ".jpeg", ".bmp"})) {
        loadPicture(p);
      } else if (m_bAudio && hasExtension(p, {".ogg", ".wav"})) {
        if (music == Music::kOnePiece && p.parent_path() == run / "data" / "music") {
          if (largestPiece.empty() || entry.file_size() > largestSize) {
            largestPiece = p;
            largestSize = entry.file_size();
          }
          continue;
        }
        loadSound(p);
      }
    }
    if (!largestPiece.empty()) loadSound(largestPiece);
    if (fs::exists(run / "Loading.png")) loadPicture(run / "Loading.png");
    m_font = TTF_OpenFont("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 14);
    if (m_font == nullptr) m_font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
  }

  ~BareSdlProgram() {
    if (!m_bStarted) return;
    if (m_font != nullptr) TTF_CloseFont(m_font);
    for (SDL_Texture* t : m_textures) SDL_DestroyTexture(t);
    if (m_bAudio) {
      for (Mix_Chunk* c : m_chunks) Mix_FreeChunk(c);
      Mix_CloseAudio();
    }
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }

  BareSdlProgram(const BareSdlProgram&) = delete;
  BareSdlProgram& operator=(const BareSdlProgram&) = delete;

  bool started() const { return m_bStarted && m_renderer != nullptr; }

  // One frame: cleared, with every picture drawn over the whole window when
  // asked, and presented.
  void frame(bool drawEveryPicture) {
    if (m_renderer == nullptr) return;
    SDL_RenderClear(m_renderer);
    if (drawEveryPicture) {
      for (SDL_Texture* t : m_textures) SDL_RenderCopy(m_renderer, t, nullptr, nullptr);
    }
    SDL_RenderPresent(m_renderer);
  }

  int pictures() const { return m_nPictures; }
  std::size_t sounds() const { return m_chunks.size(); }
  bool fontOpen() const { return m_font != nullptr; }

 private:
  static bool hasExtension(const std::filesystem::path& p, std::initializer_list<const char*> extensions) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* x) { return e == x; });
  }

  void loadPicture(const std::filesystem::path& p) {
    SDL_Surface* s = IMG_Load(p.c_str());
    if (s == nullptr) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s)) m_textures.push_back(t);
    SDL_FreeSurface(s);
    ++m_nPictures;
  }

  void loadSound(const std::filesystem::path& p) {
    if (Mix_Chunk* c = Mix_LoadWAV(p.c_str())) m_chunks.push_back(c);
  }

  bool m_bStarted = false;
  bool m_bAudio = false;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::vector<SDL_Texture*> m_textures;
  std::vector<Mix_Chunk*> m_chunks;
  TTF_Font* m_font = nullptr;
  int m_nPictures = 0;
};
