% A quartet with drums: flute, clarinet, violin and cello on channels of their own, each
% with pan, reverb, chorus, balance and expression, a drum staff on channel 10, and a
% tempo that speeds up in the second half.
\version "2.24.0"
\header { title = "Market Day" composer = "Quillon test fixture" }
flute = \relative c'' {
  \set Staff.midiPanPosition = #-0.6 \set Staff.midiReverbLevel = #0.5
  \set Staff.midiExpression = #0.8
  d8\mf e fis g a4 fis | g8 fis e d cis2 | d8 e fis g a4 d | cis8 b a g fis2 |
  \set Staff.midiExpression = #1 \tempo 4 = 120
  a8\f b cis d e4 cis | d8 cis b a g2 | fis8 g a b a4 e | d1 \bar "|."
}
clarinet = \relative c' {
  \set Staff.midiPanPosition = #-0.2 \set Staff.midiChorusLevel = #0.3
  fis4\mp a d, fis | e4 g a2 | fis4 a b fis | e4 cis d2 |
  fis4\mf a e g | fis4 e d2 | d4 e fis g | fis1 |
}
violin = \relative c'' {
  \set Staff.midiPanPosition = #0.3 \set Staff.midiBalance = #0.1
  a2\p d | b4 cis a2 | a2 fis' | e4 e d2 |
  cis2\mf a' | a4 g fis2 | d2 cis | a1 |
}
cello = \relative c {
  \set Staff.midiPanPosition = #0.6 \set Staff.midiReverbLevel = #0.7
  d4\mp a d a | g4 e a a, | d4 fis g d | a'4 a, d2 |
  a'4\mf e a cis, | d4 a g2 | b4 a d a | d,1 |
}
drumPart = \drummode {
  \repeat unfold 4 { bd4 hh sn hh | bd8 bd hh4 sn4 hh8 hh | }
}
\score {
  <<
    \new Staff \with { midiInstrument = "flute" } \flute
    \new Staff \with { midiInstrument = "clarinet" } \clarinet
    \new Staff \with { midiInstrument = "violin" } \violin
    \new Staff \with { midiInstrument = "cello" } \cello
    \new DrumStaff \drumPart
  >>
  \midi { \tempo 4 = 104 }
}
