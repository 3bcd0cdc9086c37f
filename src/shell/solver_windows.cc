// The solver's two windows around the solar-term computation through the files.
#include "shell/solver_windows.h"

#include <string>
#include <string_view>

#include "calendar/reals.h"
#include "platform/cp437.h"
#include "solar/interpolation.h"
#include "solar/solar_terms.h"
#include "solar/solver_files.h"
#include "solar/tabulation.h"

namespace horalux {
namespace {

void ShowProgressWindow(ScreenKit& kit, WindowHandle& window) {
  kit.OpenWindow(window, 9, 15, 74, 32, kWhiteOnBlue, kWhiteOnBlue, kWhiteOnBlue,
                 Cp437(" Solar Vital Energy "));
  kit.WriteCentered(Cp437(" Para el calculo de las 24 Energias "), 2, kWhiteOnBlue);
  kit.WriteCentered(Cp437(" Se estan utilizando " + FormatInt(kInterpolationPoints) + " terminos "),
                    4, kWhiteOnBlue);
  kit.WriteCentered(Cp437(" Con una aproximacion final de " +
                          FormatFixed(kConvergenceTolerance, 8, 6) + " [en fracción de día] "),
                    6, kWhiteOnBlue);
  kit.WriteCentered(Cp437(" Calculo de las 24 energias en "), 9, kWhiteOnBlue);
  kit.WriteCentered(Cp437("EJECUCION"), 11, kBlinkingYellowOnBlue);
}

void ShowHeadReadBack(ScreenKit& kit, const Data24Head& head) {
  kit.WriteCentered(Cp437(" Numero de terminos que se empleo = " + FormatInt(head.points)), 4,
                    kWhiteOnBlue);
  kit.WriteCentered(Cp437(" Aproximado final deseado = " + FormatFixed(head.tolerance, 8, 6)), 6,
                    kWhiteOnBlue);
  kit.WriteCentered(
      Cp437("Desplazamiento entre los sistemas de tiempo = " + FormatInt(head.shift) + " h "), 8,
      kWhiteOnBlue);
  kit.WriteCentered(Cp437("Presione una tecla para continuar."), 11, kBlinkingYellowOnBlue);
}

}  // namespace

bool ComputeSolarTerms(ScreenKit& kit, CalendarDate date, SolarTermTable& table,
                       const std::string& folder) {
  // The files in `folder` (the current directory when empty); their name in
  // messages stays the bare one.
  const std::string data24Path = folder.empty() ? kData24 : folder + "/" + kData24;
  const std::string sali24Path = folder.empty() ? kSali24 : folder + "/" + kSali24;
  kit.HideCursor();
  // data24 of an earlier run is written over (cheaper than a new file), and
  // removed where it cannot be written whole (a full disk, the file-size
  // limit), so that no cut data24 stands at its name; sali24 is new at once,
  // so that it reads empty while the key is awaited.
  TextFileWriter data24(data24Path, ExistingFile::kOverwrittenWhenOurs, IncompleteFile::kRemoved);
  WriteData24Head(data24, kInterpolationPoints, kConvergenceTolerance, kTimeSystemShift);

  WindowHandle progress;
  ShowProgressWindow(kit, progress);
  const int year = date.year;
  TabulationStage(year, kInterpolationPoints, data24, [&kit](char bar) {
    kit.WriteCentered(std::string_view(&bar, 1), 13, kWhiteOnBlue);
    kit.Refresh();
  });
  // Written whole, and kept open: it is read back through this descriptor,
  // so that another session writing data24 in this folder meanwhile cannot
  // hand its year to this one.
  data24.Complete();
  kit.CloseWindow(progress);

  WindowHandle verification;
  kit.OpenWindow(verification, 15, 5, 70, 20, kWhiteOnBlue, kWhiteOnBlue, kWhiteOnBlue,
                 Cp437(" Basic Data Verification "));
  kit.WriteCentered(Cp437(" Programa de interpolación "), 2, kWhiteOnBlue);
  Data24Reader reader(data24.ReadBackAndClose(), kData24);
  TextFileWriter sali24(sali24Path);
  const Data24Head head = ReadData24Head(reader);
  ShowHeadReadBack(kit, head);
  kit.ReadKeyChar();
  kit.CloseWindow(verification);

  // Filled aside, so that a year that does not settle leaves the table whole.
  SolarTermTable found = table;
  const bool settled = InterpolationStage(reader, head, found, sali24, year);
  sali24.Close();
  kit.ShowCursor();
  if (!settled) return false;
  table = found;
  return true;
}

}  // namespace horalux
