// The boards table. Every value of a row comes from the tools' own documentation, named in the
// comment above it.
#include "motoquill/boards.hpp"

#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

// On this board the library's low-side current sensing runs through the G431's op-amps,
// whose HAL module the STM32 core leaves out unless asked, whichever current-sensing board
// the form names: without the flag the sketch compiles but does not link.
bool lowsideCurrentSense(const Settings& s) { return sketchContents(s).lowsideCurrentSense; }

constexpr BoardFlag kEscFlags[] = {
    {"-DHAL_OPAMP_MODULE_ENABLED", &lowsideCurrentSense},
};

// clang-format off
constexpr Board kBoards[] = {
    // Arduino AVR Boards 1.8.6 (boards.txt: uno); PlatformIO atmelavr 5.0.0 (boards/uno.json).
    {"uno", "Arduino UNO",
     "arduino:avr:uno", "arduino:avr", "1.8.6", "", "Arduino AVR Boards", "Arduino AVR Boards > Arduino Uno",
     "platformio/atmelavr", "5.0.0", "", "uno", "", {}},
    // Arduino AVR Boards 1.8.6 (boards.txt: nano, menu cpu atmega328 "ATmega328P");
    // PlatformIO atmelavr 5.0.0 (boards/nanoatmega328new.json, the same bootloader).
    {"nano", "Arduino Nano (ATmega328P)",
     "arduino:avr:nano:cpu=atmega328", "arduino:avr", "1.8.6", "", "Arduino AVR Boards",
     "Arduino AVR Boards > Arduino Nano, then Tools > Processor > ATmega328P",
     "platformio/atmelavr", "5.0.0", "", "nanoatmega328new", "", {}},
    // Arduino AVR Boards 1.8.6 (boards.txt: mega, menu cpu atmega2560);
    // PlatformIO atmelavr 5.0.0 (boards/megaatmega2560.json).
    {"mega2560", "Arduino Mega 2560",
     "arduino:avr:mega:cpu=atmega2560", "arduino:avr", "1.8.6", "", "Arduino AVR Boards",
     "Arduino AVR Boards > Arduino Mega or Mega 2560, then Tools > Processor > ATmega2560 (Mega 2560)",
     "platformio/atmelavr", "5.0.0", "", "megaatmega2560", "", {}},
    // STM32 MCU based boards 2.12.0 (the stm32duino core's README: B-G431B-ESC1 among the
    // Discovery boards, its Boards Manager index; boards.txt: Disco, menu pnum B_G431B_ESC1);
    // PlatformIO ststm32 19.6.0 (platform.json: framework-arduinoststm32 4.21200, that is core
    // 2.12.0; boards/disco_b_g431b_esc1.json).
    {"bg431besc1", "B-G431B-ESC1",
     "STMicroelectronics:stm32:Disco:pnum=B_G431B_ESC1", "STMicroelectronics:stm32", "2.12.0",
     "https://github.com/stm32duino/BoardManagerFiles/raw/main/package_stmicroelectronics_index.json",
     "STM32 MCU based boards",
     "STM32 MCU based boards > Discovery, then Tools > Board part number > B-G431B-ESC1",
     "platformio/ststm32", "19.6.0", "", "disco_b_g431b_esc1", "bg431besc1", kEscFlags},
    // esp32 3.3.6 by Espressif Systems (its Boards Manager index, as the library's CI installs
    // it from; boards.txt: esp32, "ESP32 Dev Module"); the library's ESP32 code stops with an
    // #error below ESP-IDF 5, that is below arduino-esp32 3.x, and its maintainer names 3.3.6
    // (on IDF 5.5) as supported (Arduino-FOC issue #513). PlatformIO's own espressif32 ships
    // arduino-esp32 2.x and fails; the pioarduino platform 55.03.36 is arduino-esp32 3.3.6 on
    // IDF 5.5.2 (its release table), installed from its release archive; boards/esp32dev.json.
    {"esp32dev", "ESP32 Dev Module",
     "esp32:esp32:esp32", "esp32:esp32", "3.3.6",
     "https://espressif.github.io/arduino-esp32/package_esp32_index.json", "esp32",
     "esp32 > ESP32 Dev Module",
     "pioarduino/platform-espressif32", "55.03.36",
     "https://github.com/pioarduino/platform-espressif32/releases/download/55.03.36/platform-espressif32.zip",
     "esp32dev", "", {}},
    // STM32 MCU based boards 2.12.0 (the stm32duino core's README: NUCLEO-F401RE among the
    // Nucleo-64 boards; boards.txt: Nucleo_64 "Nucleo-64", menu pnum NUCLEO_F401RE "Nucleo
    // F401RE"; its `Serial` is USART2, which reaches the computer through the ST-LINK);
    // PlatformIO ststm32 19.6.0 (as above; boards/nucleo_f401re.json).
    {"nucleo_f401re", "NUCLEO-F401RE",
     "STMicroelectronics:stm32:Nucleo_64:pnum=NUCLEO_F401RE", "STMicroelectronics:stm32", "2.12.0",
     "https://github.com/stm32duino/BoardManagerFiles/raw/main/package_stmicroelectronics_index.json",
     "STM32 MCU based boards",
     "STM32 MCU based boards > Nucleo-64, then Tools > Board part number > Nucleo F401RE",
     "platformio/ststm32", "19.6.0", "", "nucleo_f401re", "", {}},
    // STM32 MCU based boards 2.12.0 (README: NUCLEO-G474RE among the Nucleo-64 boards;
    // boards.txt: menu pnum NUCLEO_G474RE "Nucleo G474RE"); PlatformIO ststm32 19.6.0
    // (boards/nucleo_g474re.json).
    {"nucleo_g474re", "NUCLEO-G474RE",
     "STMicroelectronics:stm32:Nucleo_64:pnum=NUCLEO_G474RE", "STMicroelectronics:stm32", "2.12.0",
     "https://github.com/stm32duino/BoardManagerFiles/raw/main/package_stmicroelectronics_index.json",
     "STM32 MCU based boards",
     "STM32 MCU based boards > Nucleo-64, then Tools > Board part number > Nucleo G474RE",
     "platformio/ststm32", "19.6.0", "", "nucleo_g474re", "", {}},
    // STM32 MCU based boards 2.12.0 (README: BluePill F103C8 among the Generic F1 boards;
    // boards.txt: GenF1 "Generic STM32F1 series", menu pnum BLUEPILL_F103C8 "BluePill F103C8",
    // 64 KB of flash; the library's CI builds this FQBN); PlatformIO ststm32 19.6.0
    // (boards/bluepill_f103c8.json).
    {"bluepill_f103c8", "Blue Pill (STM32F103C8)",
     "STMicroelectronics:stm32:GenF1:pnum=BLUEPILL_F103C8", "STMicroelectronics:stm32", "2.12.0",
     "https://github.com/stm32duino/BoardManagerFiles/raw/main/package_stmicroelectronics_index.json",
     "STM32 MCU based boards",
     "STM32 MCU based boards > Generic STM32F1 series, then Tools > Board part number > BluePill F103C8",
     "platformio/ststm32", "19.6.0", "", "bluepill_f103c8", "", {}},
};
// clang-format on

}  // namespace

std::span<const Board> boards() { return kBoards; }

const Board* boardById(std::string_view id) {
    for (const Board& b : kBoards)
        if (b.id == id) return &b;
    return nullptr;
}

const Board* suggestedBoard(const Settings& s) {
    for (const Board& b : kBoards)
        if (!b.formBoard.empty() && (s.is(Field::driverBoard, b.formBoard) || s.is(Field::currentBoard, b.formBoard)))
            return &b;
    return nullptr;
}

std::vector<std::string_view> buildFlags(const Board& board, const Settings& s) {
    std::vector<std::string_view> out;
    for (const BoardFlag& f : board.flags)
        if (f.needed(s)) out.push_back(f.flag);
    return out;
}

}  // namespace motoquill
