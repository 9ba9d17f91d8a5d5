#pragma once
// Thrown by out-of-range look-ups of images and tables. what() gives the
// format text the exception was made with; the formatted text is the message.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class QZLException : public std::runtime_error {
 public:
  explicit QZLException(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  const std::string& getMessage() const { return m_strMessage; }

 private:
  std::string m_strMessage;
};

// The element at index, or QZLException "Out of bounds <count>".
std::int32_t getCheckedInt(const std::vector<std::int32_t>& list, int index);
