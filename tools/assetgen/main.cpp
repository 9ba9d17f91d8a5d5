// sorven_assetgen --data <source data folder> --styles <style folder> --out <working folder> [--labels]
//
// With --labels every picture gets the labelled debug look (names, image
// set, key and frame numbers, numbered tiles) instead of the game look.
// Makes the pictures and sounds that the sample data names, so that the
// working folder runs without any drawn or recorded material. Warnings go to
// stderr; the exit code is 0 unless an output file could not be written.
#include <cstdio>
#include <cstring>
#include <string>

#include "DataText.h"
#include "Generator.h"
#include "StyleBook.h"

int main(int argc, char** argv) {
  std::string dataDir, stylesDir, outDir;
  bool labels = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--styles") == 0 && hasValue) {
      stylesDir = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      outDir = argv[++i];
    } else if (std::strcmp(argv[i], "--labels") == 0) {
      labels = true;
    } else {
      std::fprintf(stderr, "sorven_assetgen: unknown argument [%s]\n", argv[i]);
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: sorven_assetgen --data <data folder> --styles <style folder> --out <working folder> [--labels]\n");
    return 2;
  }

  assetgen::StyleBook styles;
  styles.loadFolder(stylesDir);
  const assetgen::PathMapper paths(dataDir, outDir);
  assetgen::Generator generator(paths, styles);
  generator.setLabelled(labels);
  generator.addLoadingPicture();
  generator.collectImageSets();
  generator.collectExtraPictures();
  generator.collectSounds();
  return generator.writeAll() ? 0 : 1;
}
