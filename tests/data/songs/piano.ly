% A piano piece on two staves: the sustain pedal, dynamics, tempo changes and
% quintuplets that land between the ticks of the grid.
\version "2.24.0"
\header { title = "Evening Study" composer = "Quillon test fixture" }
upper = \relative c'' {
  \clef treble \key e \minor \time 4/4
  \tempo 4 = 72
  e4\p\sustainOn b g b | \tuplet 5/4 { fis8 g a b c } b2\sustainOff |
  e4\mf\sustainOn d c b\sustainOff | a2.\< g4\! |
  \tempo 4 = 60
  fis4\f\sustainOn e dis e\sustainOff | \tuplet 3/2 { g4 fis e } b2 |
  \tempo 4 = 84
  e,1\pp\sustainOn | <e g b e>1\sustainOff \bar "|."
}
lower = \relative c {
  \clef bass \key e \minor \time 4/4
  e8 b' e b g b e b | dis,8 b' fis' b, e, b' g' b, |
  c,8 g' c g a, e' a e | b8 fis' b fis b, fis' a fis |
  b,,8 fis'' b fis a, fis' b fis | e,8 b' e b b e g b |
  e,,1 | <e, b' e>1 |
}
\score {
  \new PianoStaff <<
    \new Staff \with { midiInstrument = "acoustic grand" } \upper
    \new Staff \with { midiInstrument = "acoustic grand" } \lower
  >>
  \midi { }
}
