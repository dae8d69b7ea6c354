#pragma once

#include "link/emulator/kivemulator.h"

#include <QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class RepeatTimer;
class Scheduler;

// "Emulated Kiv": the built-in emulated Kiv behind a port, as a Kiv on the desk would show
// itself: its eight outputs as lamps (On, Off, a Pulse output counting down its period),
// the settings it listens at, the last bytes it received, its mode and its version. It
// follows the Kiv as bytes arrive; while a Pulse runs, the timer redraws the countdown.
class EmulatorWindow : public QDialog {
    Q_OBJECT
public:
    EmulatorWindow(std::shared_ptr<KivEmulator> kiv, const Scheduler& clock,
                   std::unique_ptr<RepeatTimer> ticks, int port, QWidget* parent = nullptr);
    ~EmulatorWindow() override;

    // Redraws from the Kiv as it is now.
    void refresh();
    // The caption over the lamps, for a Kiv that is not an emulated port's.
    void setOutputsCaption(const QString& caption);

    QLabel* Lamp(int output) const { return m_lamps.at(size_t(output)); }
    QLabel* LineSettingsLabel() const { return m_settings; }
    QLabel* ReceivedLabel() const { return m_received; }
    QLabel* ModeLabel() const { return m_mode; }
    QLabel* VersionLabel() const { return m_version; }
    const KivEmulator& kiv() const { return *m_kiv; }

    // A lamp's text: "On", "Off", "Pulse 1.4 s".
    static QString LampText(const KivOutputView& output);
    // How often a running Pulse countdown is redrawn.
    static constexpr int TickMs = 100;

private:
    // Keeps a view of the Kiv taken at atUs and draws it.
    void remember(const KivView& view, qint64 atUs);
    // Draws a view taken at viewAtUs as it stands at nowUs: a Pulse has counted down since.
    void draw(KivView view, qint64 viewAtUs, qint64 nowUs);

    std::shared_ptr<KivEmulator> m_kiv;
    const Scheduler& m_clock;
    std::unique_ptr<RepeatTimer> m_ticks;
    int m_listener = 0;
    KivView m_last;
    qint64 m_lastAtUs = 0;
    std::array<QLabel*, 8> m_lamps{};
    QLabel* m_settings = nullptr;
    QLabel* m_received = nullptr;
    QLabel* m_mode = nullptr;
    QLabel* m_version = nullptr;
    QGroupBox* m_outputs = nullptr;
};
