/*
 * Writes a Canvas as a PNG, JPEG or 24-bit BMP file. writePicture chooses the encoder from the
 * lowercased extension and hands it to writeFileAtomically as a writer on an open FILE.
 * writeFileAtomically writes to a ".part" file beside the target, closes it and renames it over
 * the target. On any failure it removes the partial file and warns. The encoders read the canvas
 * as packed RGB rows of width * 3 bytes.
 */
#include "OutputFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "DataText.h"

namespace assetgen {

namespace {

// The encoders below report errors by longjmp, so they keep only plain
// locals: no destructor is ever skipped.

bool encodePng(std::FILE* file, const Canvas* canvas) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng jumps back here on an error in any later call. Both structs are freed before failing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // Row y starts y * stride bytes into the canvas pixels: a 10-pixel-wide canvas has 30-byte rows
  // with no padding.
  png_init_io(png, file);
  // Level 6: files about a tenth larger than with level 9 at a third of the
  // time; the generator runs on every clean build.
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas->width()), static_cast<png_uint_32>(canvas->height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::uint8_t* row = canvas->pixels().data();
  const std::size_t stride = static_cast<std::size_t>(canvas->width()) * 3u;
  for (int y = 0; y < canvas->height(); ++y) {
    png_write_row(png, row + stride * static_cast<std::size_t>(y));
  }
  // Without png_write_end the file lacks its closing chunk.
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct JpegErrorTrap {
  jpeg_error_mgr manager;  // first member: libjpeg hands back its address
  std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to encodeJpeg's
// setjmp. The cast works only because manager is the trap's first member.
[[noreturn]] void jpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->jump, 1);
}

// Drops libjpeg's warnings and trace messages.
void jpegQuiet(j_common_ptr, int) {}

bool encodeJpeg(std::FILE* file, const Canvas* canvas) {
  jpeg_compress_struct cinfo;
  JpegErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = jpegErrorExit;
  trap.manager.emit_message = jpegQuiet;
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(canvas->width());
  cinfo.image_height = static_cast<JDIMENSION>(canvas->height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so that field must be set first.
  jpeg_set_defaults(&cinfo);
  // High quality and no colour subsampling keep the flat key-colour areas
  // close to the key; a JPEG can never keep them exact at the shape edges.
  jpeg_set_quality(&cinfo, 95, TRUE);
  // Runs after jpeg_set_defaults, which would otherwise halve the colour components' resolution.
  // Factor 1 on every component keeps full resolution.
  for (int i = 0; i < cinfo.num_components; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(canvas->width()) * 3u;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is not const. The encoder only reads the row.
    JSAMPROW row = const_cast<JSAMPROW>(canvas->pixels().data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Writes the low byte first. For example, 54 becomes 36 00 00 00 in hex.
void putLe(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFFu), file);
}

bool encodeBmp(std::FILE* file, const Canvas& canvas) {
  const std::uint32_t w = static_cast<std::uint32_t>(canvas.width());
  const std::uint32_t h = static_cast<std::uint32_t>(canvas.height());
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16,
  // with one zero byte of padding.
  const std::uint32_t stride = (w * 3u + 3u) & ~3u;
  const std::uint32_t imageSize = stride * h;
  std::fputs("BM", file);
  // The file size is the 54-byte header (a 14-byte file header and a 40-byte info header) plus the
  // pixel rows. The fields after it are a reserved zero, the pixel offset, the info size, width,
  // height, 1 plane, 24 bits, no compression and the image size.
  putLe(file, 54u + imageSize, 4);
  putLe(file, 0, 4);
  putLe(file, 54, 4);
  putLe(file, 40, 4);
  putLe(file, w, 4);
  putLe(file, h, 4);  // positive: rows bottom-up
  putLe(file, 1, 2);
  putLe(file, 24, 2);
  putLe(file, 0, 4);
  putLe(file, imageSize, 4);
  // 2835 pixels per metre is about 72 dpi, on both axes.
  putLe(file, 2835, 4);
  putLe(file, 2835, 4);
  putLe(file, 0, 4);
  putLe(file, 0, 4);
  for (std::uint32_t row = 0; row < h; ++row) {
    // The first row written is the canvas's bottom row.
    const int y = static_cast<int>(h - 1u - row);
    for (std::uint32_t x = 0; x < w; ++x) {
      const Rgb c = canvas.get(static_cast<int>(x), y);
      // BMP stores each pixel as blue, green, red.
      std::fputc(c.b, file);
      std::fputc(c.g, file);
      std::fputc(c.r, file);
    }
    for (std::uint32_t pad = w * 3u; pad < stride; ++pad) std::fputc(0, file);
  }
  // Failed writes set the stream's error flag. A failure in the final flush shows up in fclose,
  // which the caller checks.
  return std::ferror(file) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& hostPath, const std::function<bool(std::FILE*)>& writer) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(hostPath);
  // A folder that already exists is not an error. A target without a folder part is written in the
  // current folder.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    warn("cannot create the folder of [" + hostPath + "]: " + ec.message());
    return false;
  }
  // The temporary file sits beside the target, so the rename stays on the same file system.
  const std::string temporary = hostPath + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    warn("cannot write [" + hostPath + "]");
    return false;
  }
  const bool written = writer(file);
  // The file must be closed before the rename. A close failure counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    fs::remove(temporary, ec);
    warn("failed to write [" + hostPath + "]");
    return false;
  }
  // std::filesystem::rename replaces an existing file at the target.
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    warn("cannot move the new file to [" + hostPath + "]");
    return false;
  }
  return true;
}

bool isPictureExtension(const std::string& extension) {
  const std::string ext = lowerAscii(extension);
  return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "bmp";
}

bool writePicture(const std::string& hostPath, const std::string& extension, const Canvas& canvas) {
  const std::string ext = lowerAscii(extension);
  if (ext == "png") {
    // Each lambda captures the canvas by reference. writeFileAtomically calls it only before
    // returning.
    return writeFileAtomically(hostPath, [&](std::FILE* f) { return encodePng(f, &canvas); });
  }
  if (ext == "jpg" || ext == "jpeg") {
    return writeFileAtomically(hostPath, [&](std::FILE* f) { return encodeJpeg(f, &canvas); });
  }
  if (ext == "bmp") {
    return writeFileAtomically(hostPath, [&](std::FILE* f) { return encodeBmp(f, canvas); });
  }
  // The warning quotes the extension as given, not lowercased.
  warn("cannot make a picture of type [" + extension + "]: " + hostPath);
  return false;
}

}  // namespace assetgen
