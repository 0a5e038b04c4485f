#pragma once
// Flipreel's main window: the frames of an animation scenario in two frame
// views (the visible IEMView1 and the hidden ImageEnMView1), their order,
// size and delay, the preview, and the save as an animated GIF.

#include "animbuilder/imageview.h"
#include "platform/dialogs.h"
#include "translations/language.h"
#include "ui_main_window.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <optional>

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up: view style, frames from the scenario folder, the ratio, the
    // texts of the start language (French unless the main program handed
    // another). The texts of every language come from Flipreel's tables
    // (translations/flipreel_texts.h).
    void FormCreate();
    // The language the main program handed over in the environment, or none
    // when it handed none that Flipreel knows (started by hand, a value that
    // is empty or names no language).
    static std::optional<translations::Language> HandedLanguage();

    // ---- Value helpers ----------------------------------------------------
    int FrameDelayValue() const;
    int FrameWidthValue() const;
    int FrameHeightValue() const;
    void ShowFrameDelay();
    void ShowFrameWidth(int n);
    void ShowFrameHeight(int n);

    // ---- Frame list from the scenario folder ------------------------------
    // USERPROFILE (HOME when unset) + "/Documents/Couturaline/Images_gif",
    // found whatever the case of its letters.
    static QString ScenarioFolder();
    // Names of the folder's counted entries (longer than 5 characters), by name.
    QStringList CountedEntries() const;
    void LoadFramesFromFolder();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void ComboBox1Click();
    void btnAppendFrameClick();
    void btnDeleteFrameClick();
    // Fits the selected frame of the visible view to the frame size (nothing
    // when a field holds less than 1).
    void FitFrameToSize();
    // "n / 60 Pictures Maxi" in Label6, in red with another text above 60.
    void ShowPictureCount(int n);
    // Writes the estimate for the divisor of ComboBox1's item into Label12.
    void WriteSaveTimeEstimate();
    // The estimate in `language` (one of Flipreel's languages).
    static QString SaveTimeEstimate(int reductionFactor, int imageCount, int divisor, translations::Language language);
    int EstimateDivisor() const;

    // ---- Editing and preview -----------------------------------------------
    void btnAnimateClick();
    void btnLoadGIFClick();
    void btnFramePropsClick();
    void btnDemoteClick();
    void btnPromoteClick();
    void updFrameDelayMouseDown();
    QString IEMView1GetText(int index) const;
    void IEMView1Resize();
    bool HasSelectedFrame();
    // Label8: the number of the selected frame of the visible view, "-" for none.
    void ShowSelectedFrameNumber();
    void UpdateViewLayout();

    // ---- Saving ------------------------------------------------------------
    void btnSaveGIFClick();
    // Writes the frames as an animated GIF (optimised or not) in one write,
    // and reads the file back. False, with the reason in `language`, when any
    // of it fails.
    static bool WriteGifFile(std::vector<GifFrame>& frames, bool optimise, const QString& fileName, translations::Language language,
                             QString* error);
    // The file a chosen save name stands for: the name itself when it ends
    // in ".gif" (whatever the case), the name with ".gif" added when it has
    // no picture extension; empty when it names another picture format.
    static QString GifSaveName(const QString& chosen);

    // ---- Languages and exit -------------------------------------------------
    void Franais1Click();
    void Anglais1Click();
    void Italien1Click();
    void SpeedButton111Click();
    void Timer1Timer();

    // Controls outside the form file.
    TImageEnMView* ImageEnMView1 = nullptr;
    QTimer* Timer1 = nullptr;
    platform::FileDialog* IEOpenDlg = nullptr;
    platform::FileDialog* IESaveDlg = nullptr;

    // State shared by the handlers.
    QString GifFileName;
    int FolderImageCount = 0;
    int FirstFrameWidth = 0;
    int FirstFrameHeight = 0;
    int ReductionFactor = 1;
    // The 100 name slots of the progression mode.
    QStringList FrameNameList;
    // Seed of the random progression; 0 seeds from the clock.
    quint32 RandomSeed = 0;
    // The interface language (French, the default start, or the one the
    // main program handed over, or the one of the language menu).
    translations::Language InterfaceLanguage = translations::Language::French;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Simple, Double, Random };
    void fillNameList(Mode mode);
    Mode checkedMode() const;
    QString slotName(int k) const;
    void writeRatioSizes();
    // The frames again in the order of the mode of `own` (when it is checked).
    void reloadProgression(const QRadioButton* own, Mode mode);
    void applyDelays(int factorVisible, int factorHidden);
    void setProgressionEnabled(bool on);
    // Every caption and hint of Flipreel's table of `language`, and the
    // texts code gave, in that language.
    void setLanguage(translations::Language language);
    // The message `key` of Flipreel's table, in the interface language.
    QString text(const char* key) const;
    // A box with `message`, the title `titleKey` of Flipreel's table and the
    // buttons and icon of `flags`, in the interface language; the button
    // pressed.
    int box(const QString& message, const char* titleKey, unsigned flags) const;
    void showError(const QString& message) const;
    void showInformation(const QString& message) const;
    bool makeScenarioFolderCurrent() const;
    // Reads the picture named for every counted entry, in entry order, and
    // gives each one read to take with its index among them. A picture that
    // exists but cannot be read is left out and reported by name, once in the
    // window's life; an entry without a name in the mode, or whose named file
    // does not exist, is left out without a word.
    void forEachScenarioPicture(const std::function<void(int, const GifFramePicture&)>& take);
    void showFirstFrameSize();
    // The right column in a box that scrolls when the window is shorter
    // than the column's controls, and the window whole on its screen.
    void fitColumnAndWindowToScreen();
    // The exit button at the column's foot, below every other control.
    void placeExitButton();
    // The lowest edge of the column's controls but the exit button.
    int columnControlsBottom() const;

    bool inViewLayout_ = false;
    // The count Label6 shows (-1: none yet) and whether Label12 shows the
    // estimate, for a change of language.
    int shownPictureCount_ = -1;
    bool estimateShown_ = false;
    QSet<QString> reportedPictures_;
};
