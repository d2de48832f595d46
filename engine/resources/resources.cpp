#include "engine/resources/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace engine {
namespace {

// Deflate cannot expand data by more than about 1032:1, so a larger claimed
// size is a corrupt directory entry rather than a real file.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint64_t kMaxFileSize = std::numeric_limits<DWORD>::max();

void* allocate(std::uint64_t size) {
  // Non-null also for an empty file, so that callers can tell it from a missing one.
  return std::malloc(size == 0 ? 1 : static_cast<std::size_t>(size));
}

// The pack file is read through our own descriptor, opened close-on-exec, so
// a restarted program does not inherit it (libzip's own opening would not
// ask for that).
struct PackFile {
  int fd = -1;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  zip_error_t error;
};

zip_int64_t packSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  PackFile& file = *static_cast<PackFile*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN: file.offset = 0; return 0;
    case ZIP_SOURCE_READ: {
      const std::uint64_t left = file.size - std::min(file.offset, file.size);
      std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, left));
      std::size_t done = 0;
      while (done < wanted) {
        const ssize_t got = ::pread(file.fd, static_cast<char*>(data) + done, wanted - done,
                                    static_cast<off_t>(file.offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          zip_error_set(&file.error, ZIP_ER_READ, errno);
          return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
      }
      file.offset += done;
      return static_cast<zip_int64_t>(done);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = file.size;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&file.error, data, length);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t offset =
          zip_source_seek_compute_offset(file.offset, file.size, data, length, &file.error);
      if (offset < 0) return -1;
      file.offset = static_cast<std::uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(file.offset);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&file.error, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

void* loadFromDisk(const std::string& name, DWORD* size) {
  const std::string path = resolvePath(name);
  if (path.empty()) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) {
    ::close(fd);
    return nullptr;
  }
  const std::size_t expected = static_cast<std::size_t>(info.st_size);
  char* buffer = static_cast<char*>(allocate(expected));
  if (buffer == nullptr) {
    ::close(fd);
    return nullptr;
  }
  std::size_t done = 0;
  while (done < expected) {
    const ssize_t got = ::read(fd, buffer + done, expected - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::free(buffer);
      ::close(fd);
      return nullptr;
    }
    if (got == 0) break;  // shrank since fstat: what is there is the file
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (size != nullptr) *size = static_cast<DWORD>(done);
  return buffer;
}

}  // namespace

struct Resources::Pack {
  PackFile file;
  zip_t* archive = nullptr;
  std::mutex mutex;  // libzip archives are not safe to share between threads

  ~Pack() {
    if (archive != nullptr) zip_discard(archive);
    if (file.fd >= 0) ::close(file.fd);
    zip_error_fini(&file.error);
  }

  void* load(const std::string& name, DWORD* size) {
    const std::lock_guard<std::mutex> lock(mutex);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return nullptr;
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return nullptr;
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0) return nullptr;
    // The directory's sizes are data from the file: bound them by the archive
    // before allocating.
    if (stat.comp_size > file.size || stat.size > kMaxFileSize ||
        stat.size > stat.comp_size * kMaxDeflateRatio + 64) {
      return nullptr;
    }
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (entry == nullptr) return nullptr;
    char* buffer = static_cast<char*>(allocate(stat.size));
    bool ok = buffer != nullptr;
    std::uint64_t done = 0;
    while (ok && done < stat.size) {
      const zip_int64_t got = zip_fread(entry, buffer + done, stat.size - done);
      if (got <= 0) ok = false;
      else done += static_cast<std::uint64_t>(got);
    }
    // One more read must find the end: it also makes libzip check the CRC.
    char extra;
    if (ok && zip_fread(entry, &extra, 1) != 0) ok = false;
    zip_fclose(entry);
    if (!ok) {
      std::free(buffer);
      return nullptr;
    }
    if (size != nullptr) *size = static_cast<DWORD>(stat.size);
    return buffer;
  }
};

bool Resources::attachPack(const std::string& path) {
  detachPack();
  Pack* pack = new Pack;
  zip_error_init(&pack->file.error);
  pack->file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  // libzip takes an empty file for an empty archive; as a pack it is just broken.
  if (pack->file.fd < 0 || ::fstat(pack->file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size <= 0) {
    delete pack;
    return false;
  }
  pack->file.size = static_cast<std::uint64_t>(info.st_size);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(packSource, &pack->file, &error);
  if (source != nullptr) {
    pack->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (pack->archive == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
  if (pack->archive == nullptr) {
    delete pack;
    return false;
  }
  pack_ = pack;
  return true;
}

void Resources::detachPack() {
  delete pack_;
  pack_ = nullptr;
}

void* Resources::load(const char* name, DWORD* size) {
  if (size != nullptr) *size = 0;
  if (name == nullptr || name[0] == '\0') return nullptr;
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (pack_ != nullptr) {
    if (void* data = pack_->load(slashed, size)) return data;
  }
  return loadFromDisk(slashed, size);
}

void Resources::free(void* data) { std::free(data); }

Resources::~Resources() { detachPack(); }

}  // namespace engine
