#pragma once

#include <QString>

// The key texts of the effect parameters in "playerprofile.ini", help text included: they
// are keys and the detail dialog's labels at once.
namespace effectkeys {
inline constexpr const char* BlendTimes = "BlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* DragTimes = "DragTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* DragInterval = "DragInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* WipeTimes = "WipeTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* WipeInterval = "WipeInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* MaskTimes = "MaskTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* MaskInterval = "MaskInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* ShutterTimes = "ShutterTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* ShutterInterval = "ShutterInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* ShutterBlock = "ShutterBlock(将会出现多少个叶片?)";
inline constexpr const char* MatrixTimes = "MatrixTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* MatrixInterval = "MatrixInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* MatrixBlockX = "MatrixBlock_X(水平方向将会出现多少个长方形?)";
inline constexpr const char* MatrixBlockY = "MatrixBlock_Y(垂直方向将会出现多少个长方形?)";
inline constexpr const char* RndSquareNumberX = "RndSquareNumber_X(水平方向将会出现多少个方块?)";
inline constexpr const char* RndSquareNumberY = "RndSquareNumber_Y(垂直方向将会出现多少个方块?)";
inline constexpr const char* LineTransformTimes =
    "LineTransformTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)";
inline constexpr const char* LineTransformInterval =
    "LineTransformInterval(ms)(每两次刷新屏幕时间间隔是多少毫秒?)";
inline constexpr const char* LineNumberX = "LineNumber_X(水平方向有多少线条?)";
inline constexpr const char* LineNumberY = "LineNumber_Y(垂直方向有多少线条?)";
} // namespace effectkeys

// The largest step, blade, block and line counts an effect accepts: far beyond what a
// display can show, small enough that no transition runs for days or exhausts memory.
inline constexpr int kMaxEffectTimes = 100000;
inline constexpr int kMaxEffectCount = 4096;
inline constexpr int kMaxEffectInterval = 60000;

// One effect's section of the player profile, read afresh at every call. A value that is
// missing takes its default; one that is not a whole number, or lies outside the range the
// effect can draw with, raises QuoralisError(5, "clsMovie", ...) naming the key and value.
class EffectSettings {
public:
    EffectSettings(QString profilePath, QString section, bool isVCD);
    // Every value at its default: the run's stand-in for a section the profile holds wrong.
    static EffectSettings defaults(QString section, bool isVCD);

    // A step count ("Times"): at least 1. In AVI export every effect takes 100 steps.
    int times(const char* key, int defaultValue) const;
    // Matrix keeps its own setting in AVI export when that is 100 or less.
    int matrixTimes(const char* key, int defaultValue) const;
    // An interval in milliseconds: 0 or more.
    int interval(const char* key, int defaultValue) const;
    // A blade, block, square or line count: at least 1.
    int count(const char* key, int defaultValue) const;

    // The value as a whole number within [min, max].
    int read(const char* key, int defaultValue, int min, int max) const;

private:
    QString m_path;
    QString m_section;
    bool m_isVCD;
    bool m_defaults = false;
};

// Steps of every effect with a "Times" setting in AVI export: 4 seconds at 25 frames a second.
inline constexpr int kVcdTimes = 100;
