// The localization's language list, its current language and the parameter providers.
#include <gtest/gtest.h>

#include "platform/services/Localization.h"

using platform::Localization;
using platform::LocalizationParameterProvider;

namespace {

class FixedProvider : public LocalizationParameterProvider {
public:
    FixedProvider(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}
    bool tryGetParameterValue(const std::string& name, std::string& value) override {
        ++asked;
        if (name != m_name) return false;
        value = m_value;
        return true;
    }
    int asked = 0;

private:
    std::string m_name, m_value;
};

} // namespace

TEST(Localization, OffersTheSevenLanguagesByName) {
    Localization localization;
    EXPECT_EQ(localization.languages(), (std::vector<std::string>{"English", "French", "German", "Italian",
                                                                  "Spanish", "Portuguese", "Japanese"}));
    EXPECT_EQ(localization.currentLanguage(), "English");
    EXPECT_TRUE(localization.setCurrentLanguage("Portuguese"));
    EXPECT_EQ(localization.currentLanguage(), "Portuguese");
    EXPECT_FALSE(localization.hasLanguage("french"));
    EXPECT_FALSE(localization.setCurrentLanguage("Klingon"));
    EXPECT_EQ(localization.currentLanguage(), "Portuguese");
}

TEST(Localization, ParameterProvidersAreAskedInRegistrationOrder) {
    Localization localization;
    std::string value = "untouched";
    EXPECT_FALSE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "untouched");

    auto first = std::make_shared<FixedProvider>("coins", "10");
    auto second = std::make_shared<FixedProvider>("coins", "20");
    auto other = std::make_shared<FixedProvider>("name", "Ada");
    localization.registerParameterProvider(first);
    localization.registerParameterProvider(second);
    localization.registerParameterProvider(other);
    EXPECT_TRUE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "10");
    EXPECT_EQ(second->asked, 0);
    EXPECT_TRUE(localization.tryGetParameterValue("name", value));
    EXPECT_EQ(value, "Ada");

    localization.unregisterParameterProvider(first.get());
    EXPECT_TRUE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "20");
    EXPECT_EQ(localization.parameterProviders().size(), 2u);
}
