#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_file.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A carriage return counts as a blank: the reader drops one before each line's end, and a line
// that kept another (a file with "\r\r\n" ends) must mean the same once rewritten with "\n".
const char* const kBlanks = " \t\r";

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// "[name]" lines start sections; the name is what stands between the brackets.
bool SectionName(const std::string& line, std::string& name) {
  std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] != '[') return false;
  size_t close = trimmed.find(']');
  name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// "key=value" lines inside a section; comment lines (";") are not keys.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
  std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == ';') return false;
  size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return false;
  key = Trim(trimmed.substr(0, equals));
  value = Trim(trimmed.substr(equals + 1));
  return true;
}

// Index of the section's header line, or -1.
long FindSection(const std::vector<std::string>& lines, const char* section) {
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i)
    if (SectionName(lines[i], name) && SameName(name, section)) return static_cast<long>(i);
  return -1;
}

// One past the section's last line: the next header or the end of the file.
size_t SectionEnd(const std::vector<std::string>& lines, long header) {
  std::string name;
  size_t i = static_cast<size_t>(header) + 1;
  while (i < lines.size() && !SectionName(lines[i], name)) ++i;
  return i;
}

long FindKey(const std::vector<std::string>& lines, long header, const char* key) {
  std::string name, value;
  size_t end = SectionEnd(lines, header);
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
    if (KeyLine(lines[i], name, value) && SameName(name, key)) return static_cast<long>(i);
  return -1;
}

bool LookUp(const char* section, const char* key, const char* fileName, std::string& value) {
  std::vector<std::string> lines;
  std::string path = ProfilePath(fileName);
  if (path.empty() || !ReadProfileLines(path, lines)) return false;
  long header = FindSection(lines, section);
  if (header < 0) return false;
  long line = FindKey(lines, header, key);
  if (line < 0) return false;
  std::string name;
  KeyLine(lines[static_cast<size_t>(line)], name, value);
  // A value in matching quotes is read without them.
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  return true;
}

// Copies text, cut to the buffer; the count excludes the terminator.
DWORD CopyText(const std::string& text, LPSTR buffer, DWORD bufferSize) {
  size_t length = text.size() < bufferSize ? text.size() : bufferSize - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// Copies names one after another, each terminated, the list ended by one more NUL. A list that
// does not fit is cut and reported as bufferSize - 2, as the documented function does.
DWORD CopyNameList(const std::vector<std::string>& names, LPSTR buffer, DWORD bufferSize) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  if (list.size() + 1 <= bufferSize) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && bufferSize > 1) buffer[1] = '\0';
    return static_cast<DWORD>(list.size());
  }
  if (bufferSize < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), bufferSize - 2);
  buffer[bufferSize - 2] = '\0';
  buffer[bufferSize - 1] = '\0';
  return bufferSize - 2;
}

bool Printable(const char* text) {
  return std::strpbrk(text, "\r\n") == nullptr;
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD bufferSize, LPCSTR fileName) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  if (section == nullptr || key == nullptr) {
    std::vector<std::string> lines, names;
    std::string path = ProfilePath(fileName);
    if (!path.empty()) ReadProfileLines(path, lines);
    std::string name, value;
    if (section == nullptr) {
      for (const std::string& line : lines)
        if (SectionName(line, name)) names.push_back(name);
    } else if (long header = FindSection(lines, section); header >= 0) {
      size_t end = SectionEnd(lines, header);
      for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
        if (KeyLine(lines[i], name, value)) names.push_back(name);
    }
    return CopyNameList(names, buffer, bufferSize);
  }
  std::string value;
  if (!LookUp(section, key, fileName, value)) {
    // The default loses its trailing blanks.
    value = defaultValue ? defaultValue : "";
    value.erase(value.find_last_not_of(kBlanks) + 1);
  }
  return CopyText(value, buffer, bufferSize);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  std::string value;
  if (section == nullptr || key == nullptr || !LookUp(section, key, fileName, value) ||
      value.empty())
    return static_cast<UINT>(defaultValue);
  // Leading digits count (decimal, or hexadecimal after "0x"); anything else reads as 0.
  size_t i = 0;
  bool negative = false;
  if (value[i] == '-' || value[i] == '+') negative = value[i++] == '-';
  UINT result = 0;
  if (value.size() > i + 1 && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    for (i += 2; i < value.size(); ++i) {
      char c = value[i];
      int digit = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) break;
      result = result * 16u + static_cast<UINT>(digit);
    }
  } else {
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
      result = result * 10u + static_cast<UINT>(value[i] - '0');
  }
  return negative ? 0u - result : result;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  // A line break would turn one value into several lines of the file.
  if (section == nullptr || !Printable(section) || std::strchr(section, ']') ||
      (key && (!Printable(key) || std::strchr(key, '=') || Trim(key).empty())) ||
      (value && !Printable(value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = ProfilePath(fileName);
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::vector<std::string> lines;
  if (!ReadProfileLines(path, lines)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }

  long header = FindSection(lines, section);
  if (key == nullptr) {  // delete the whole section
    if (header < 0) return TRUE;
    lines.erase(lines.begin() + header,
                lines.begin() + static_cast<long>(SectionEnd(lines, header)));
  } else if (value == nullptr) {  // delete the key
    long line = header < 0 ? -1 : FindKey(lines, header, key);
    if (line < 0) return TRUE;
    lines.erase(lines.begin() + line);
  } else if (header < 0) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::string(key) + "=" + value);
  } else if (long line = FindKey(lines, header, key); line >= 0) {
    std::string name, old;
    KeyLine(lines[static_cast<size_t>(line)], name, old);
    lines[static_cast<size_t>(line)] = name + "=" + value;  // keeps the file's spelling of the key
  } else {
    // After the section's last non-blank line, so that blank separator lines stay between sections.
    size_t at = SectionEnd(lines, header);
    while (at > static_cast<size_t>(header) + 1 && Trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<long>(at), std::string(key) + "=" + value);
  }
  return WriteProfileLines(path, lines, std::strchr(fileName, '/') == nullptr) ? TRUE : FALSE;
}
