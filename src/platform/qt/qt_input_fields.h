// The Qt dialog behind InputQueryFields: a form of plain text fields (named "Field1",
// "Field2", ...) with OK and Cancel. Plain text, so a field takes "1.5" and "1,5" alike
// whatever the user's locale: the caller reads the numbers.
#pragma once

namespace navo {

void InstallQtInputFieldsDialog();

}  // namespace navo
