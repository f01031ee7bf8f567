// A question for several values at once: one field per prompt, each preset, the texts
// coming back as typed for the caller to read. A GUI program installs its dialog; without
// one each field is asked in turn through the UI services' line query.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace navo {

// Values has one entry per prompt; false when cancelled (Values unchanged).
using TInputFieldsDialog = std::function<bool(const std::string& Caption, const std::vector<std::string>& Prompts,
                                              std::vector<std::string>& Values)>;

// Installs Dialog (empty: back to asking field by field).
void InstallInputFieldsDialog(TInputFieldsDialog Dialog);

bool InputQueryFields(const std::string& Caption, const std::vector<std::string>& Prompts,
                      std::vector<std::string>& Values);

}  // namespace navo
