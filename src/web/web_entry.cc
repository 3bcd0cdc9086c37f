// The browser's way into the program: the page hands a request (the words a
// command line would take, e.g. ["informe", "31/12/2024", "4", "--formato",
// "json"]) and gets back what the command line would write, computed by the
// same subcommands: {"status": exit status, "out": standard output, "err":
// standard error}. The page only lays the records out. The places the page
// offers come from here too: the localities' table and the bundled zones.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/cuban_clock.h"
#include "cli/common/arguments.h"
#include "report/localities.h"

namespace {

// The answer handed back; valid until the next call.
std::string gAnswer;

std::string Answer(int status, const std::string& out, const std::string& err) {
  nlohmann::ordered_json answer{{"status", status}, {"out", out}, {"err", err}};
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Run(const char* request) {
  std::vector<std::string> words;
  try {
    const nlohmann::json parsed = nlohmann::json::parse(request);
    words = parsed.get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception&) {
    return Answer(64, "", "horalux: petición no válida\n");
  }
  words.insert(words.begin(), "horalux");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  try {
    const std::optional<int> status =
        horalux::cli::RunCommandLine(static_cast<int>(words.size()), argv.data(), out, err);
    // Without words the terminal program would start: there is none here.
    if (!status) return Answer(64, "", "horalux: falta la orden\n");
    return Answer(*status, out.str(), err.str());
  } catch (const std::exception& failure) {
    return Answer(70, out.str(), err.str() + "horalux: " + failure.what() + "\n");
  } catch (...) {
    // Nothing may leave the core for the page's script: it would see no answer at all.
    return Answer(70, out.str(), err.str() + "horalux: fallo interno del cálculo\n");
  }
}

std::string Places() {
  nlohmann::ordered_json localities = nlohmann::ordered_json::array();
  for (const horalux::Locality& locality : horalux::kLocalities) {
    localities.push_back({{"number", locality.number}, {"name", locality.name}});
  }
  // Every zone file bundled: the names --zona takes.
  std::vector<std::string> zones;
  const std::filesystem::path root = horalux::ZoneDirectory();
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().lexically_relative(root).string();
    if (name.find('/') != std::string::npos || name.find('.') == std::string::npos) {
      zones.push_back(name);
    }
  }
  std::sort(zones.begin(), zones.end());
  nlohmann::ordered_json answer{{"localities", localities}, {"zones", zones}};
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* horalux_web_places() {
  gAnswer = Places();
  return gAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* horalux_web_run(const char* request) {
  gAnswer = Run(request);
  return gAnswer.c_str();
}
